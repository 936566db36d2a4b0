/*
 * Opens a regular file without blocking and appends its bytes to the caller's string, up to a
 * limit. A constructor that throws never runs the destructor, so the paths that fail after the
 * open close the descriptor themselves.
 */
#include "files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/io_error.h"

namespace files {

InputFile::InputFile(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
  if (fd_ < 0) {
    // Saved first, because the stat below may overwrite errno.
    const int error = errno;
    // A socket cannot be opened at all; say what it is rather than the bare error number.
    struct stat st {};
    if (error == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      throw NotAFileError(notAFileReason(st.st_mode));
    }
    throw IoError(openErrorMessage(error));
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const int error = errno;
    ::close(fd_);
    throw IoError(openErrorMessage(error));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd_);
    throw NotAFileError(notAFileReason(st.st_mode));
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
}

InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::readMore(std::string& into, std::size_t maxBytes) {
  const std::size_t start = into.size();
  // Grows to the limit, then trims to what came: 10 bytes held, maxBytes 100 and 30 left in the
  // file give 110, then 40, and 30 is returned.
  into.resize(start + maxBytes);
  std::size_t got = 0;
  while (got < maxBytes) {
    const ssize_t n = ::read(fd_, into.data() + start + got, maxBytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      into.resize(start);
      throw IoError(openErrorMessage(error));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  into.resize(start + got);
  return got;
}

}  // namespace files
