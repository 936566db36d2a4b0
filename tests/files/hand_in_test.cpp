// "Сдать работу" on disk: the names a hand-in takes, two pupils handing in at the same moment,
// and a hand-in place that takes nothing.
#include "files/hand_in.h"

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "files_fixture.h"
#ifndef _WIN32
#include "support/unprivileged.h"
#endif

namespace files_test {
namespace {

namespace fs = std::filesystem;
using testing_support::u8path;

// Each row is traced through handInFileName: copy 1 adds nothing to the name, copy 2 adds " (2)"
// before the extension, and a missing task number becomes "без задачи".
TEST(HandInNames, ThePupilAndTheTaskNameTheFileOnEveryDisk) {
  struct Case {
    const char* pupil;
    std::optional<std::uint16_t> task;
    int copy;
    const char* name;
  };
  // Characters a disk may refuse turn into spaces, a run of them into one, so c?"d gives "c d".
  // Slashes and leading dots go too: "../../etc/passwd" becomes "etc passwd", which cannot lead
  // out of the hand-in folder.
  const Case cases[] = {
      {"Иванов Пётр", 7, 1, "Иванов Пётр, задача 7.zlt"},
      {"Иванов Пётр", 7, 2, "Иванов Пётр, задача 7 (2).zlt"},
      {"Иванов Пётр", std::nullopt, 1, "Иванов Пётр, без задачи.zlt"},
      {"  ../../etc/passwd  ", 42, 1, "etc passwd, задача 42.zlt"},
      {"a:b*c?\"d<e>f|g\\h\tи", 1, 1, "a b c d e f g h и, задача 1.zlt"},
      {"...Точки...", 3, 1, "Точки, задача 3.zlt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files::handInFileName(c.pupil, c.task, c.copy), c.name) << c.pupil;
  }
  // A name is cut to 60 characters, never inside a letter.
  std::string longName;
  for (int i = 0; i < 100; ++i) longName += "ж";
  // "ж" takes two bytes in UTF-8, so 60 letters are 120 bytes; a cut counted in bytes would give
  // 60 here.
  EXPECT_EQ(files::pupilFileName(longName).size(), 60u * 2);
  EXPECT_TRUE(files::pupilFileName(" /:* ").empty());
}

class HandIn : public WorkDirTest {};

TEST_F(HandIn, ASecondHandInKeepsTheFirstAndAnotherPupilNeverReplacesIt) {
  // Neither folder of this path exists yet: the first hand-in has to make both.
  const fs::path folder = work.path() / u8path("Класс/Сданные работы");
  const fs::path first = files::handInProject(folder, "Анна", 7, "first");
  EXPECT_EQ(first, folder / u8path("Анна, задача 7.zlt"));
  const fs::path second = files::handInProject(folder, "Анна", 7, "second");
  EXPECT_EQ(second, folder / u8path("Анна, задача 7 (2).zlt"));
  EXPECT_EQ(files::handInProject(folder, "Борис", 7, "b"), folder / u8path("Борис, задача 7.zlt"));
  EXPECT_EQ(work.read(first), "first");
  EXPECT_EQ(work.read(second), "second");
  EXPECT_THROW(files::handInProject(folder, " ?? ", 7, "x"), files::IoError);
}

// Two pupils of one name on two machines: each hand-in gets a file of its own, none is lost.
TEST_F(HandIn, HandInsAtTheSameMomentEachKeepAFileOfTheirOwn) {
  const fs::path folder = work.path() / "hand-ins";
  constexpr int kPupils = 16;
  // Sized before the threads start: each thread assigns only its own element and the vector never
  // reallocates, so no lock is needed.
  std::vector<fs::path> written(kPupils);
  std::vector<std::thread> pupils;
  for (int i = 0; i < kPupils; ++i) {
    // i is captured by value because the loop goes on changing it while the threads run.
    pupils.emplace_back([&, i] {
      written[i] = files::handInProject(folder, "Петров", 12, "work " + std::to_string(i));
    });
  }
  // The paths may be read only after every thread has been joined.
  for (std::thread& t : pupils) t.join();
  std::set<std::string> contents;
  for (int i = 0; i < kPupils; ++i) {
    EXPECT_EQ(work.read(written[i]), "work " + std::to_string(i));
    contents.insert(work.read(written[i]));
  }
  // Sixteen different contents mean that no two pupils were given the same path.
  EXPECT_EQ(contents.size(), std::size_t{kPupils});
  // Exactly one directory entry per pupil: no temporary or reserved name stays behind either.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), kPupils);
}

TEST_F(HandIn, APlaceThatTakesNothingIsToldInRussianAndLeavesNothing) {
  // A file where the folder should be, on every platform.
  work.write("blocked", "");
  try {
    files::handInProject(work.path() / "blocked" / "hand-ins", "Анна", 7, "x");
    ADD_FAILURE() << "handed in under a file";
  } catch (const files::IoError& e) {
    EXPECT_NE(std::string(e.what()).find(testing_support::cp("Не удалось создать папку")),
              std::string::npos);
  }
#ifndef _WIN32
  // A folder the pupil may not write into.
  const fs::path folder = work.path() / "closed";
  fs::create_directory(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  {
    // Permission bits do not stop root, so the attempt is made inside this scope; the folder gives
    // others read and search rights but nobody write.
    const testing_support::UnprivilegedScope pupil(work.path());
    try {
      files::handInProject(folder, "Анна", 7, "x");
      ADD_FAILURE() << "handed in into a closed folder";
    } catch (const files::IoError& e) {
      EXPECT_NE(std::string(e.what()).find(testing_support::cp("нет прав")), std::string::npos)
          << e.what();
    }
  }
  // Checked after the scope has ended; even a refused hand-in must not leave a partial file.
  EXPECT_TRUE(fs::is_empty(folder));
  fs::permissions(folder, fs::perms::owner_all);
#endif
}

}  // namespace
}  // namespace files_test
