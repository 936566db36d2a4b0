#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "files/fs_path.h"
#include "files/input_file.h"
#include "files/io_error.h"
#include "lang/cp1251.h"

namespace files {
namespace {

// A name the program builds itself is relative to the working folder; a program started
// elsewhere looks in the wrong place, so the message says where it looked.
std::string openFailure(const std::filesystem::path& path, int error) {
  std::string reason = openErrorMessage(error);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  if (error == ENOENT && path.is_relative() && !ec) {
    reason += lang::utf8ToCp1251(" (имя отсчитано от рабочей папки \"" + utf8Of(folder) + "\")");
  }
  return reason;
}

// Opening a device can act on it (a tape rewinds), so what is plainly not a file is refused
// before the open; the check on the opened descriptor catches a swap in between.
int openRegular(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    throw NotAFileError(notAFileReason(st.st_mode));
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw IoError(openFailure(path, errno));
  return fd;
}

}  // namespace

InputFile::InputFile(const std::filesystem::path& path) : fd_(openRegular(path)) {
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

// Read through a small buffer, so that memory follows what the file holds, not the limit.
std::size_t InputFile::readMore(std::string& into, std::size_t maxBytes) {
  std::array<char, std::size_t{64} * 1024> buffer{};
  std::size_t got = 0;
  while (got < maxBytes) {
    const ssize_t n = ::read(fd_, buffer.data(), std::min(buffer.size(), maxBytes - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw IoError(openErrorMessage(errno));
    if (n == 0) break;
    into.append(buffer.data(), static_cast<std::size_t>(n));
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace files
