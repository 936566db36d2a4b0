// Files written as one, in two folders: a save stopped after any of its steps is made whole by
// the recovery, a failure once the switch has begun puts every old file back, and nothing is
// left beside the files.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include <filesystem>
#include <map>
#include <string>

#include "files/io_error.h"
#include "files/write_together.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::u8path;

// Thrown from the cut point: the save stops there as a killed process would, with nothing
// undone, since only an IoError is something the save itself answers.
struct Killed {};

class WriteAsOne : public testing_support::WorkDirTest {
 protected:
  void SetUp() override {
    fs::create_directories(u8path("Задачи"));
    fs::create_directories(u8path("Эталоны"));
  }
  // The old group: a task file and its reference in another folder, and a picture the new
  // group drops.
  void writeOld() const {
    work.write("Задачи/Zadacha42.zl", "old text");
    work.write("Задачи/zadacha42.jpg", "old picture");
    work.write("Эталоны/Zadacha42.zlt", "old reference");
  }
  files::FilesAsOne newGroup() const {
    return {{{work.path() / u8path("Задачи/Zadacha42.zl"), "new text"},
             {work.path() / u8path("Эталоны/Zadacha42.zlt"), std::string(5000, 'r')}},
            {work.path() / u8path("Задачи/zadacha42.jpg")}};
  }
  fs::path journal() const { return work.path() / u8path("Задачи/.Zadacha42.zolt-journal"); }
  // Every file of both folders with its bytes, hidden ones included.
  std::map<std::string, std::string> everything() const {
    std::map<std::string, std::string> found;
    for (const char* folder : {"Задачи", "Эталоны"}) {
      for (const auto& e : fs::directory_iterator(u8path(folder))) {
        found[testing_support::utf8Of(fs::relative(e.path()))] = work.read(e.path());
      }
    }
    return found;
  }
};

TEST_F(WriteAsOne, AStopAfterAnyStepIsMadeWholeByTheRecovery) {
  writeOld();
  const auto before = everything();
  files::writeFilesAsOne(journal(), newGroup());
  const auto after = everything();
  ASSERT_NE(before, after);
  int step = 0;
  bool finished = false;
  for (; !finished; ++step) {
    for (const auto& [name, bytes] : after) fs::remove(u8path(name));
    writeOld();
    try {
      files::writeFilesAsOne(journal(), newGroup(), [&](int at) {
        if (at == step) throw Killed{};
      });
      finished = true;
    } catch (const Killed&) {
    }
    files::recoverFilesWrittenAsOne(journal());
    files::removeUnjournalledCopies(u8path("Задачи"), {});
    files::removeUnjournalledCopies(u8path("Эталоны"), {});
    const auto found = everything();
    EXPECT_TRUE(found == before || found == after) << "stopped after step " << step;
  }
  EXPECT_GE(step, 10);
}

#ifndef _WIN32
// The file size limit lets the old bytes back but not the new reference: set after any step,
// the save either succeeds whole or fails with every old file back and nothing left over; set
// before a recovery, the recovery that cannot finish puts the old group back.
TEST_F(WriteAsOne, AFailureAfterAnyStepPutsTheOldGroupBack) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto limitWrites = [&] {
    rlimit limit = saved;
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  };
  writeOld();
  const auto before = everything();
  files::writeFilesAsOne(journal(), newGroup());
  const auto after = everything();
  int failed = 0;
  for (int step = 0; step < 20; ++step) {
    for (const auto& [name, bytes] : after) fs::remove(u8path(name));
    writeOld();
    bool threw = false;
    try {
      files::writeFilesAsOne(journal(), newGroup(), [&](int at) {
        if (at == step) limitWrites();
      });
    } catch (const files::IoError&) {
      threw = true;
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    failed += threw;
    EXPECT_EQ(everything(), threw ? before : after) << "limited after step " << step;
  }
  EXPECT_GT(failed, 2);

  // Stopped once the switch began, then recovered where the new reference cannot be written.
  for (const auto& [name, bytes] : after) fs::remove(u8path(name));
  writeOld();
  EXPECT_THROW(files::writeFilesAsOne(journal(), newGroup(),
                                      [&](int at) {
                                        if (at == 6) throw Killed{};
                                      }),
               Killed);
  ASSERT_TRUE(fs::exists(journal()));
  limitWrites();
  files::recoverFilesWrittenAsOne(journal());
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_EQ(everything(), before);
}
#endif

}  // namespace
