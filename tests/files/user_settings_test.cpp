// zolt.ini, the pupil's own choices: whatever stands in its place, the program starts at once
// with the usual speed, and a choice that cannot be kept stays for the session without a word.
#include "files/user_settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "support/unprivileged.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class UserSettingsTest : public testing_support::WorkDirTest {
 protected:
  const fs::path file = "config/zolt/zolt.ini";
  std::optional<std::string> speed() const { return files::readUserSetting(file, "run", "speed"); }
  bool choose(const char* value, milliseconds wait = milliseconds(250)) const {
    return files::writeUserSetting(file, "run", "speed", value, wait);
  }
};

TEST(IniText, ValuesAreFoundAndSetAsQSettingsLaysThemOut) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> read;
    std::string afterSettingSlow;
  };
  const Case cases[] = {
      {"as QSettings wrote it", "[run]\nspeed=fast\n", "fast", "[run]\nspeed=slow\n"},
      {"no file yet", "", std::nullopt, "[run]\nspeed=slow\n"},
      {"blanks, quotes, CR LF and other sections kept",
       "; hand-edited\r\n[General]\r\nspeed=none\r\n\r\n[run]\r\n  speed = \"steps\" \r\nx=1\r\n",
       "steps", "; hand-edited\r\n[General]\r\nspeed=none\r\n\r\n[run]\r\nspeed=slow\r\nx=1\r\n"},
      {"the section without the key", "[run]\nother=1\n", std::nullopt,
       "[run]\nspeed=slow\nother=1\n"},
      {"another section only, no final line end", "[window]\nspeed=fast", std::nullopt,
       "[window]\nspeed=fast\n\n[run]\nspeed=slow\n"},
      {"a commented key", "[run]\n;speed=fast\n", std::nullopt, "[run]\nspeed=slow\n;speed=fast\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(files::iniValue(c.text, "run", "speed"), c.read);
    const std::string after = files::withIniValue(c.text, "run", "speed", "slow");
    EXPECT_EQ(after, c.afterSettingSlow);
    EXPECT_EQ(files::iniValue(after, "run", "speed"), "slow");
  }
}

TEST_F(UserSettingsTest, AChoiceIsKeptAndTheRestOfTheFileWithIt) {
  EXPECT_EQ(speed(), std::nullopt);
  ASSERT_TRUE(choose("fast")) << "the folders are made";
  EXPECT_EQ(speed(), "fast");
  work.write(file, "[window]\nwidth=3\n[run]\nspeed=fast\n");
  ASSERT_TRUE(choose("steps"));
  EXPECT_EQ(work.read(file), "[window]\nwidth=3\n[run]\nspeed=steps\n");
}

// What the audit put in zolt.ini's place: each read gives nothing at once (the default speed),
// each save fails or replaces the file, and nothing outside the test's folder is touched.
TEST_F(UserSettingsTest, WhatIsNotTheProgramsFileGivesTheUsualSpeedAndNeverBlocks) {
  struct Case {
    const char* name;
    std::function<void()> make;
    bool saved;  // the choice could be kept
  };
  const Case cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, false},
      {"a folder", [&] { fs::create_directory(file); }, false},
      {"a 2 GB sparse file",
       [&] {
         work.write(file, "[run]\nspeed=fast\n");
         fs::resize_file(file, std::uintmax_t{2} << 30);
       },
       true},
      {"garbage", [&] { work.write(file, std::string(1000, '\xff')); }, true},
      {"a link to a missing file", [&] { fs::create_symlink("elsewhere.ini", file); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("config");
    fs::create_directories(file.parent_path());
    c.make();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(speed(), std::nullopt);
    EXPECT_EQ(choose("slow"), c.saved);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "blocked";
    EXPECT_EQ(speed(), c.saved ? std::optional<std::string>("slow") : std::nullopt);
    if (c.saved) {
      EXPECT_LT(fs::file_size(file), 4096u) << "the huge file is gone";
    }
  }
}

// Root's choice would otherwise replace a device node with a small file.
TEST_F(UserSettingsTest, ADeviceNodeInItsPlaceIsNeitherReadNorReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may make a device node (mknod)";
  fs::create_directories(file.parent_path());
  // The null device's numbers, made here: the test never opens the machine's /dev.
  ASSERT_EQ(::mknod(file.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  EXPECT_EQ(speed(), std::nullopt);
  EXPECT_FALSE(choose("slow"));
  struct stat st {};
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "still the device node";

  // zolt.ini as a link to a device node (the test's own, never the machine's): the same.
  const fs::path node = file.parent_path() / "node";
  fs::rename(file, node);
  fs::create_symlink("node", file);
  EXPECT_EQ(speed(), std::nullopt);
  EXPECT_FALSE(choose("slow"));
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "still the link";
  ASSERT_EQ(::lstat(node.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "and the node behind it";
}

// The lock is the folder's: no lock file, so no FIFO or folder named like QSettings' lock can
// hold a save, and a lock another window holds is given up after the wait.
TEST_F(UserSettingsTest, ALockThatCannotBeTakenIsGivenUpAfterAShortWait) {
  fs::create_directories(file.parent_path());
  ASSERT_EQ(::mkfifo("config/zolt/zolt.ini.lock", 0644), 0);
  EXPECT_TRUE(choose("fast")) << "an old lock file that is a FIFO holds nothing";
  fs::remove("config/zolt/zolt.ini.lock");
  fs::create_directory("config/zolt/zolt.ini.lock");
  EXPECT_TRUE(choose("steps")) << "nor one that is a folder";

  const int other = ::open("config/zolt", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(choose("slow", milliseconds(100)));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, milliseconds(100));
  EXPECT_LT(waited, std::chrono::seconds(5));
  EXPECT_EQ(speed(), "steps") << "the file is as the last save left it";
  ::close(other);
  EXPECT_TRUE(choose("slow"));
  EXPECT_EQ(speed(), "slow");
}

TEST_F(UserSettingsTest, AnUnwritableFolderKeepsNothingAndSaysNothing) {
  work.write("config/file", "");
  EXPECT_FALSE(files::writeUserSetting("config/file/zolt/zolt.ini", "run", "speed", "fast"));
  EXPECT_EQ(files::readUserSetting("config/file/zolt/zolt.ini", "run", "speed"), std::nullopt);
}

// A settings folder the pupil may write but not list (mode 0300) still keeps the choice.
TEST_F(UserSettingsTest, AFolderThatCannotBeListedStillKeepsTheChoice) {
  fs::create_directories("config/zolt");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown("config/zolt", testing_support::kNobody, testing_support::kNobody), 0);
  }
  fs::permissions("config/zolt", fs::perms::owner_write | fs::perms::owner_exec);
  {
    const testing_support::UnprivilegedScope scope(work.path());
    EXPECT_TRUE(choose("fast"));
    EXPECT_EQ(speed(), "fast");
  }
  fs::permissions("config/zolt", fs::perms::owner_all);
}

}  // namespace
