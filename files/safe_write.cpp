#include "files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "files/io_error.h"
#include "lang/cp1251.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one open before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// Old bytes up to this size are kept in memory while a file is written in place, so that a
// failed write can put them back; a project is far smaller.
constexpr off_t kMaxRestorableBytes = off_t{64} << 20;

[[noreturn]] void fail(const fs::path& path, const std::string& reason) {
  throw IoError(lang::utf8ToCp1251("Не удалось записать файл \"") +
                lang::utf8ToCp1251(path.string()) + "\": " + reason);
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
  if (::fstat(old.fd, &old.st) != 0) fail(named, std::strerror(errno));
  if (!S_ISREG(old.st.st_mode)) fail(named, notAFileReason(old.st.st_mode));
}

// The new file takes the old one's owner where the process may give it, and its mode; a new
// file gets the usual mode. The owner goes first: changing it clears the set-id bits.
void takeOwnerAndMode(int fd, const OldFile& old) {
  if (old.fd < 0) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return;
  }
  if (::fchown(fd, old.st.st_uid, old.st.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st.st_gid);
  }
  ::fchmod(fd, old.st.st_mode & 07777);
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

bool replaceContent(int fd, std::string_view bytes) {
  return writeAll(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
         ::fsync(fd) == 0;
}

// The folder takes no new file, but the file may be written: it is written as a truncating
// save would write it. This alone can lose the old content, so the old bytes are put back
// when the new ones do not all fit.
void writeInPlace(const fs::path& target, const fs::path& named, const OldFile& old,
                  std::string_view bytes) {
  const std::optional<std::string> before = readOld(target, old);
  if (replaceContent(old.fd, bytes)) return;
  const int error = errno;
  if (before && replaceContent(old.fd, *before)) fail(named, std::strerror(error));
  fail(named, std::strerror(error) +
                  lang::utf8ToCp1251(". Файл записывался на месте (в папку нельзя добавить "
                                     "файл), и его прежнее содержимое вернуть не удалось"));
}

// Makes the rename itself last; a folder that cannot be synced changes nothing for the save.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void writeFileSafely(const std::filesystem::path& path, std::string_view bytes) {
  const fs::path target = followLinks(path);
  OldFile old;
  openOld(target, path, old);
  // A short temporary name: the target's own name may already be as long as names can be.
  std::string temp = (target.parent_path() / ".zolt-XXXXXX").string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    const int error = errno;
    if (old.fd >= 0 && (error == EACCES || error == EPERM)) {
      writeInPlace(target, path, old, bytes);
      return;
    }
    fail(path, openErrorMessage(error));
  }
  takeOwnerAndMode(fd, old);
  int error = 0;
  if (!writeAll(fd, bytes, 0) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  int renameError = 0;
  if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) renameError = errno;
  if (error != 0 || renameError != 0) ::unlink(temp.c_str());
  // A folder with the sticky bit lets no one replace another user's file, even a writable one.
  if ((renameError == EPERM || renameError == EACCES) && old.fd >= 0) {
    writeInPlace(target, path, old, bytes);
    return;
  }
  if (error == 0) error = renameError;
  if (error != 0) fail(path, std::strerror(error));
  syncFolder(target.parent_path());
}

}  // namespace files
