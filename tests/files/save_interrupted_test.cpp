// A save cut short anywhere leaves either the old file or the new one, whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <thread>

#include "files/io_error.h"
#include "files/safe_write.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;

class SaveInterrupted : public testing_support::WorkDirTest {
 protected:
  void SetUp() override { work.write(target_, old_); }

  std::size_t filesInDir() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()));
  }

  const fs::path target_ = work.path() / "p.zlt";
  const std::string old_ = "20 1 1\r\nстарый\r\nконец\r\n";
};

// The file size limit stops the write after exactly k bytes, for every k.
TEST_F(SaveInterrupted, AWriteThatFailsAfterAnyNumberOfBytesKeepsTheOldFile) {
  std::string fresh = "25 2 40\r\n";
  for (int i = 0; i < 40; ++i) fresh += "шаг\r\n";
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  for (std::size_t k = 0; k < fresh.size(); ++k) {
    rlimit limit = saved;
    limit.rlim_cur = k;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool threw = false;
    try {
      files::writeFileSafely(target_, fresh);
    } catch (const files::IoError&) {
      threw = true;
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    ASSERT_TRUE(threw) << "a save cut after " << k << " bytes reported success";
    ASSERT_EQ(work.read(target_), old_) << "after " << k << " bytes";
    ASSERT_EQ(filesInDir(), 1u) << "a temporary file was left after " << k << " bytes";
  }
  files::writeFileSafely(target_, fresh);
  EXPECT_EQ(work.read(target_), fresh);
}

// A process killed at any moment of a save, between writing and renaming included: the
// child saves the two contents in turn and reports each finished save through a pipe; it is
// killed at a different moment of a save each time.
TEST_F(SaveInterrupted, AProcessKilledDuringASaveLeavesOneWholeFile) {
  const std::string fresh(1 << 20, 'x');
  for (int attempt = 0; attempt < 12; ++attempt) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      for (int i = 0;; ++i) {
        files::writeFileSafely(target_, i % 2 == 0 ? fresh : old_);
        if (::write(done[1], "s", 1) != 1) ::_exit(1);
      }
    }
    ::close(done[1]);
    char c = 0;
    ASSERT_EQ(::read(done[0], &c, 1), 1) << "the child never finished a save";
    std::this_thread::sleep_for(std::chrono::microseconds(250 * attempt));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(done[0]);
    const std::string now = work.read(target_);
    ASSERT_TRUE(now == old_ || now == fresh) << "a file of " << now.size() << " bytes";
  }
}

}  // namespace
