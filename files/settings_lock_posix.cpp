#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "files/settings_lock.h"

namespace files {

SettingsLock::SettingsLock(const std::filesystem::path& folder, std::chrono::milliseconds wait)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // A file system without locks (some network homes) still gets whole files from the
    // safe writer; the last of two writers wins, as it would with the lock.
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  held_ = true;
}

SettingsLock::~SettingsLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace files
