/*
 * Opens a hidden lock file in the settings folder and asks every 10 ms for an exclusive lock on
 * its first byte until the wait runs out. Closing the handle in the destructor gives the lock up.
 */
#include <windows.h>

#include <thread>

#include "files/settings_lock.h"
#include "files/windows_names.h"

namespace files {

SettingsLock::SettingsLock(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
  const std::wstring name = longPathForm(folder / ".zolt.lock");
  // Shared for everything, so a second window can open the file as well and meets the conflict at
  // LockFileEx, where it can wait for its turn.
  HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  handle_ = file;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    OVERLAPPED start{};
    if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
      held_ = true;
      return;
    }
    // A file system without locks still gets whole files from the safe writer.
    if (::GetLastError() != ERROR_LOCK_VIOLATION) {
      held_ = true;
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

SettingsLock::~SettingsLock() {
  if (handle_ != nullptr) ::CloseHandle(handle_);
}

}  // namespace files
