#pragma once
// The lock that keeps two windows from mixing their edits of zolt.ini, held while it lives and
// given up after a short wait: on Linux flock on the settings folder itself (no lock file, so
// no stale or odd lock file can ever stop a save), on Windows LockFileEx on a lock file in that
// folder, which Windows releases with the process however it ends.
#include <chrono>
#include <filesystem>

namespace files {

class SettingsLock {
 public:
  SettingsLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
  ~SettingsLock();
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

  bool held() const { return held_; }

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  bool held_ = false;
};

}  // namespace files
