// The bounded reader on Windows: a name Windows gives another meaning (CON, NUL, a trailing
// dot) is refused before anything is opened, the file is opened by its UTF-16 name, and
// GetFileType refuses a device, a pipe or a console before a byte is read.
#include <windows.h>

#include <algorithm>
#include <array>

#include "files/fs_path.h"
#include "files/input_file.h"
#include "files/io_error.h"
#include "files/windows_names.h"
#include "lang/cp1251.h"

namespace files {
namespace {

std::string openFailure(const std::filesystem::path& path, DWORD error) {
  std::string reason = windowsErrorMessage(error);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  if ((error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) && path.is_relative() &&
      !ec) {
    reason += lang::utf8ToCp1251(" (имя отсчитано от рабочей папки \"" + utf8Of(folder) + "\")");
  }
  return reason;
}

HANDLE openRegular(const std::filesystem::path& path) {
  if (const auto problem = windowsNameProblem(path)) throw NotAFileError(*problem);
  const std::wstring name = longPathForm(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw NotAFileError(notAFileReason(std::filesystem::file_type::directory));
  }
  // Others may go on reading and writing it (an editor that keeps it open); the reader takes
  // what is there at each read, never more than asked.
  const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw IoError(openFailure(path, ::GetLastError()));
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    throw NotAFileError(lang::utf8ToCp1251("это устройство или канал, а не файл"));
  }
  return file;
}

}  // namespace

InputFile::InputFile(const std::filesystem::path& path) : handle_(openRegular(path)) {
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle_, &size)) {
    const DWORD error = ::GetLastError();
    ::CloseHandle(handle_);
    throw IoError(windowsErrorMessage(error));
  }
  size_ = static_cast<std::uint64_t>(size.QuadPart);
}

InputFile::~InputFile() { ::CloseHandle(handle_); }

std::size_t InputFile::readMore(std::string& into, std::size_t maxBytes) {
  std::array<char, std::size_t{64} * 1024> buffer{};
  std::size_t got = 0;
  while (got < maxBytes) {
    DWORD n = 0;
    const auto want = static_cast<DWORD>(std::min(buffer.size(), maxBytes - got));
    if (!::ReadFile(handle_, buffer.data(), want, &n, nullptr)) {
      throw IoError(windowsErrorMessage(::GetLastError()));
    }
    if (n == 0) break;
    into.append(buffer.data(), n);
    got += n;
  }
  return got;
}

}  // namespace files
