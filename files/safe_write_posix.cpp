#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <system_error>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "files/stale_temporaries.h"
#include "lang/cp1251.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one open before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// Old bytes up to this size are kept in memory while a file is written in place, so that a
// failed write can put them back; a project is far smaller.
constexpr off_t kMaxRestorableBytes = off_t{64} << 20;
// The access ACL as the kernel stores it: a 4-byte version, then 8-byte entries of a 16-bit
// tag, 16-bit rights and 32-bit id, little-endian.
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kDefaultAcl = "system.posix_acl_default";
constexpr std::uint16_t kAclOwner = 0x01;
constexpr std::uint16_t kAclOwningGroup = 0x04;
constexpr std::uint16_t kAclMask = 0x10;
constexpr std::uint16_t kAclOthers = 0x20;

[[noreturn]] void fail(const fs::path& path, const std::string& reason) {
  throw IoError(lang::utf8ToCp1251("Не удалось записать файл \"") +
                lang::utf8ToCp1251(utf8Of(path)) + "\": " + reason);
}

// A short write must fail the save: QSaveFile commits a file cut short when the disk fills
// or the size limit is reached, so the writing is done here by hand.
bool writeAll(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

// The file an open for writing would reach: every symbolic link followed, relative ones
// from their own folder. A dangling link names the file to create.
fs::path followLinks(fs::path path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;  // the open below reports the loop
}

// The file being replaced, opened for writing without truncating it: the open is the test
// that the process may write it, under the same rules a truncating open obeys.
struct OldFile {
  int fd = -1;
  struct stat st {};
  OldFile() = default;
  OldFile(const OldFile&) = delete;
  OldFile& operator=(const OldFile&) = delete;
  ~OldFile() {
    if (fd >= 0) ::close(fd);
  }
};

// Nothing when there is no file yet. Anything but a regular file is refused before it is
// opened, so that no device or FIFO is ever opened for writing.
void openOld(const fs::path& target, const fs::path& named, OldFile& old) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    fail(named, openErrorMessage(errno));
  }
  if (S_ISDIR(st.st_mode)) fail(named, openErrorMessage(EISDIR));
  if (!S_ISREG(st.st_mode)) fail(named, notAFileReason(st.st_mode));
  old.fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (old.fd < 0) fail(named, openErrorMessage(errno));
  if (::fstat(old.fd, &old.st) != 0) fail(named, openErrorMessage(errno));
  if (!S_ISREG(old.st.st_mode)) fail(named, notAFileReason(old.st.st_mode));
}

// An extended attribute's value; nothing when the file has none of that name or it cannot
// be read.
std::optional<std::string> attribute(int fd, const char* name) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;  // ERANGE: it grew in between
  }
  return std::nullopt;
}

// The owning group's own rights, from the file's access ACL: with an ACL, st_mode's group
// bits hold the ACL's mask, which may grant the group more than its entry does.
mode_t groupBits(int fd, mode_t mode) {
  const std::optional<std::string> acl = attribute(fd, kAccessAcl);
  if (!acl) return mode & 070;
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>((*acl)[i]); };
  for (std::size_t at = 4; at + 8 <= acl->size(); at += 8) {
    const auto tag = static_cast<std::uint16_t>(byteAt(at) | byteAt(at + 1) << 8);
    if (tag == kAclOwningGroup) return static_cast<mode_t>((byteAt(at + 2) & 07) << 3);
  }
  return mode & 070;
}

// A folder's default ACL, by name: reading it needs no right to list the folder.
std::optional<std::string> defaultAcl(const fs::path& folder) {
  const char* name = folder.empty() ? "." : folder.c_str();
  const ssize_t size = ::getxattr(name, kDefaultAcl, nullptr, 0);
  if (size <= 0) return std::nullopt;
  std::string value(static_cast<std::size_t>(size), '\0');
  const ssize_t got = ::getxattr(name, kDefaultAcl, value.data(), value.size());
  if (got != size) return std::nullopt;
  return value;
}

// In a folder with a default ACL a new file's rights come from that ACL, and the umask does
// not apply. The temporary, made with mode 0600, took the ACL cut to 0600, which leaves the
// group and the others nothing: it is given the ACL as a file created with 0666 gets it.
// False when the folder has none or it cannot be set.
bool inheritDefaultAcl(int fd, const fs::path& folder) {
  const std::optional<std::string> acl = defaultAcl(folder);
  if (!acl || acl->size() < 4 || (acl->size() - 4) % 8 != 0) return false;
  constexpr mode_t kCreated = 0666;
  const auto tagAt = [&](std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>((*acl)[at]) |
                                      static_cast<unsigned char>((*acl)[at + 1]) << 8);
  };
  bool hasMask = false;
  for (std::size_t at = 4; at < acl->size(); at += 8) hasMask = hasMask || tagAt(at) == kAclMask;
  std::string created = acl->substr(0, 4);
  for (std::size_t at = 4; at < acl->size(); at += 8) {
    const std::uint16_t tag = tagAt(at);
    unsigned allowed = 07;
    if (tag == kAclOwner) allowed = (kCreated >> 6) & 07;
    if (tag == kAclMask || (tag == kAclOwningGroup && !hasMask)) allowed = (kCreated >> 3) & 07;
    if (tag == kAclOthers) allowed = kCreated & 07;
    std::string entry = acl->substr(at, 8);
    entry[2] = static_cast<char>(static_cast<unsigned char>(entry[2]) & allowed);
    created += entry;
  }
  return ::fsetxattr(fd, kAccessAcl, created.data(), created.size(), 0) == 0;
}

// The new file takes the old one's owner where the process may give it, and its mode; a new
// file gets the usual mode, or what its folder's default ACL gives. The owner goes first: changing
// it clears the set-id bits. An access ACL the temporary file took from its folder's default ACL
// goes, as the old file keeps its own rights (copyAttributes brings its ACL, if it has one).
void takeOwnerAndMode(int fd, const OldFile& old, const fs::path& folder) {
  if (old.fd < 0) {
    if (inheritDefaultAcl(fd, folder)) return;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return;
  }
  if (::fchown(fd, old.st.st_uid, old.st.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st.st_gid);
  }
  ::fremovexattr(fd, kAccessAcl);
  ::fchmod(fd, (old.st.st_mode & 07707) | groupBits(old.fd, old.st.st_mode));
}

// Gives the new file every extended attribute of the old one, its ACL among them; false when
// one of them cannot be read or set, and then the old file is written in place instead.
bool copyAttributes(int from, int to) {
  ssize_t size = ::flistxattr(from, nullptr, 0);
  if (size < 0) return errno == ENOTSUP;  // a file system without them has none to copy
  std::string names(static_cast<std::size_t>(size), '\0');
  size = ::flistxattr(from, names.data(), names.size());
  if (size < 0) return false;
  names.resize(static_cast<std::size_t>(size));
  for (std::size_t at = 0, end = 0; at < names.size(); at = end + 1) {
    end = names.find('\0', at);
    if (end == std::string::npos) return false;
    const char* name = names.c_str() + at;
    const std::optional<std::string> value = attribute(from, name);
    if (!value) return false;
    // A label the system already gave the new file (SELinux) need not be set, and may not be.
    if (attribute(to, name) == value) continue;
    if (::fsetxattr(to, name, value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}

// The old bytes, when they can be read and kept; nothing otherwise.
std::optional<std::string> readOld(const fs::path& target, const OldFile& old) {
  if (old.st.st_size > kMaxRestorableBytes) return std::nullopt;
  const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string bytes(static_cast<std::size_t>(old.st.st_size), '\0');
  std::size_t got = 0;
  const bool same =
      ::fstat(fd, &st) == 0 && st.st_dev == old.st.st_dev && st.st_ino == old.st.st_ino;
  while (same && got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (!same || got != bytes.size()) return std::nullopt;
  return bytes;
}

// Writes every new byte into fd from its start; false with errno set.
using Fill = std::function<bool(int fd)>;

Fill fillFrom(std::string_view bytes) {
  return [bytes](int fd) { return writeAll(fd, bytes, 0); };
}

// The bytes of another open file, the first size of them, piece by piece.
Fill fillFrom(int source, off_t size) {
  return [source, size](int fd) {
    std::string piece(std::size_t{1} << 16, '\0');
    for (off_t at = 0; at < size;) {
      const ssize_t n = ::pread(
          source, piece.data(),
          static_cast<std::size_t>(std::min<off_t>(static_cast<off_t>(piece.size()), size - at)),
          at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EIO;
        return false;
      }
      if (!writeAll(fd, std::string_view(piece.data(), static_cast<std::size_t>(n)), at))
        return false;
      at += n;
    }
    return true;
  };
}

bool replaceContent(int fd, const Fill& fill, off_t size) {
  return fill(fd) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

// The file itself must keep the bytes (the folder takes no new file, the file has other
// names, or attributes a new file cannot take): it is written as a truncating save would
// write it. This alone can lose the old content, so the old bytes are put back when the new
// ones do not all fit.
void writeInPlace(const fs::path& target, const fs::path& named, const OldFile& old,
                  const Fill& fill, off_t size) {
  const std::optional<std::string> before = readOld(target, old);
  if (replaceContent(old.fd, fill, size)) return;
  const int error = errno;
  if (before && replaceContent(old.fd, fillFrom(*before), static_cast<off_t>(before->size())))
    fail(named, openErrorMessage(error));
  fail(named, openErrorMessage(error) +
                  lang::utf8ToCp1251(". Файл записывался на месте, и его прежнее содержимое "
                                     "вернуть не удалось"));
}

// A file of its own for the bytes of a write in place that are too many to hold: nameless
// from the start, in the folder TMPDIR names or the system's. -1 with errno set.
int openSpool() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string name =
      std::string(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp") + "/.zolt-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Makes the rename itself last; a folder that cannot be synced changes nothing for the save.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void requireWritable(const std::filesystem::path& path) {
  OldFile old;
  openOld(followLinks(path), path, old);
}

// Past this many bytes, those of a write in place wait in a spool, not in memory.
constexpr std::size_t kHeldBytes = std::size_t{64} << 20;

struct SafeFileWriter::State {
  fs::path named;
  fs::path target;
  OldFile old;
  bool inPlace = false;
  int fd = -1;       // the temporary, or an in-place write's spool
  std::string temp;  // the temporary's name while it is there
  off_t size = 0;    // the bytes in fd
  std::string held;  // an in-place write's bytes, while they are few
  bool done = false;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
  }
};

SafeFileWriter::SafeFileWriter(const std::filesystem::path& path)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.named = path;
  s.target = followLinks(path);
  openOld(s.target, path, s.old);
  // A new file would leave the other names of the old one on the old bytes.
  if (s.old.fd >= 0 && s.old.st.st_nlink > 1) {
    s.inPlace = true;
    return;
  }
  // A short temporary name: the target's own name may already be as long as names can be.
  std::string temp = (s.target.parent_path() / ".zolt-XXXXXX").string();
  s.fd = ::mkstemp(temp.data());
  if (s.fd < 0) {
    const int error = errno;
    if (s.old.fd >= 0 && (error == EACCES || error == EPERM)) {
      s.inPlace = true;
      return;
    }
    fail(path, openErrorMessage(error));
  }
  s.temp = temp;
  takeOwnerAndMode(s.fd, s.old, s.target.parent_path());
  if (s.old.fd >= 0 && !copyAttributes(s.old.fd, s.fd)) {
    ::close(s.fd);
    s.fd = -1;
    ::unlink(s.temp.c_str());
    s.temp.clear();
    s.inPlace = true;
  }
}

SafeFileWriter::~SafeFileWriter() = default;

void SafeFileWriter::write(std::string_view bytes) {
  State& s = *state_;
  if (s.done) fail(s.named, openErrorMessage(EBADF));
  if (s.inPlace && s.fd < 0) {
    if (s.held.size() + bytes.size() <= kHeldBytes) {
      s.held += bytes;
      return;
    }
    s.fd = openSpool();
    if (s.fd < 0 || !writeAll(s.fd, s.held, 0)) fail(s.named, openErrorMessage(errno));
    s.size = static_cast<off_t>(s.held.size());
    std::string().swap(s.held);
  }
  if (!writeAll(s.fd, bytes, s.size)) fail(s.named, openErrorMessage(errno));
  s.size += static_cast<off_t>(bytes.size());
}

void SafeFileWriter::commit() {
  State& s = *state_;
  if (s.done) fail(s.named, openErrorMessage(EBADF));
  s.done = true;
  if (s.inPlace) {
    if (s.fd < 0) {
      writeInPlace(s.target, s.named, s.old, fillFrom(s.held), static_cast<off_t>(s.held.size()));
    } else {
      writeInPlace(s.target, s.named, s.old, fillFrom(s.fd, s.size), s.size);
    }
    return;
  }
  int error = 0;
  if (::fsync(s.fd) != 0) error = errno;
  if (::close(s.fd) != 0 && error == 0) error = errno;
  s.fd = -1;
  if (error != 0) fail(s.named, openErrorMessage(error));
  if (::rename(s.temp.c_str(), s.target.c_str()) == 0) {
    s.temp.clear();
    syncFolder(s.target.parent_path());
    // A save killed before its rename left its temporary here; a day later it is surely dead.
    removeStaleTemporaries(s.target.parent_path());
    return;
  }
  error = errno;
  // A folder with the sticky bit lets no one replace another user's file, even a writable one:
  // the bytes go from the temporary into the file itself.
  if ((error == EPERM || error == EACCES) && s.old.fd >= 0) {
    const Descriptor written(::open(s.temp.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (written.get() < 0) fail(s.named, openErrorMessage(errno));
    writeInPlace(s.target, s.named, s.old, fillFrom(written.get(), s.size), s.size);
    return;
  }
  fail(s.named, openErrorMessage(error));
}

void writeFileSafely(const std::filesystem::path& path, std::string_view bytes) {
  SafeFileWriter file(path);
  file.write(bytes);
  file.commit();
}

}  // namespace files
