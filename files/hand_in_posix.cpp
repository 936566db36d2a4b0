// The exclusive create on POSIX: O_EXCL makes the name this process's or fails, also on a
// network share (NFS v3 and later, SMB), where two pupils may hand in at the same moment.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/fs_path.h"
#include "files/hand_in.h"
#include "files/io_error.h"
#include "lang/cp1251.h"

namespace files {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, int error) {
  throw IoError(lang::utf8ToCp1251("Не удалось записать файл \"" + utf8Of(path) + "\": ") +
                openErrorMessage(error));
}

}  // namespace

bool createNewFile(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    fail(path, errno);
  }
  std::size_t written = 0;
  int error = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    fail(path, error);
  }
  return true;
}

}  // namespace files
