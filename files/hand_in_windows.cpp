// The exclusive create on Windows: CREATE_NEW makes the name this process's or fails, also on
// a network share, where two pupils may hand in at the same moment.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>

#include "files/fs_path.h"
#include "files/hand_in.h"
#include "files/io_error.h"
#include "files/windows_names.h"
#include "lang/cp1251.h"

namespace files {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& reason) {
  throw IoError(lang::utf8ToCp1251("Не удалось записать файл \"" + utf8Of(path) + "\": ") + reason);
}

}  // namespace

bool createNewFile(const std::filesystem::path& path, std::string_view bytes) {
  // Checked before the create, on the path as given; the reason goes out through fail, so the
  // message still names the file.
  if (const auto problem = windowsNameProblem(path)) fail(path, *problem);
  const std::wstring name = longPathForm(path);
  // Share mode 0 keeps every other opener out until CloseHandle, so nobody reads a half-written
  // hand-in.
  const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return false;
    fail(path, windowsErrorMessage(error));
  }
  DWORD error = ERROR_SUCCESS;
  std::size_t written = 0;
  while (written < bytes.size() && error == ERROR_SUCCESS) {
    // WriteFile counts in a DWORD, so the bytes go out in pieces of at most 1 MiB: 2500000 bytes
    // take pieces of 1048576, 1048576 and 402848.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1 << 20));
    DWORD done = 0;
    if (!::WriteFile(file, bytes.data() + written, chunk, &done, nullptr) || done == 0) {
      error = ::GetLastError();
      // A write that succeeds with zero bytes may leave no error code; without one set here the
      // loop would never end.
      if (error == ERROR_SUCCESS) error = ERROR_DISK_FULL;
    }
    written += done;
  }
  if (error == ERROR_SUCCESS && !::FlushFileBuffers(file)) error = ::GetLastError();
  if (!::CloseHandle(file) && error == ERROR_SUCCESS) error = ::GetLastError();
  // The first error is the one reported. The handle is closed by now, which the delete needs,
  // because the file was opened without sharing.
  if (error != ERROR_SUCCESS) {
    ::DeleteFileW(name.c_str());
    fail(path, windowsErrorMessage(error));
  }
  return true;
}

}  // namespace files
