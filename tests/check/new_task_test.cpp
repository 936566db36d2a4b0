// Tasks made from a drawing: the reference replays the very drawing, the picture fits the box,
// and the files land in the task folder together or not at all.
#include "check/new_task.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "check/drawing_program.h"
#include "check/project_drawing.h"
#include "check/task_check.h"
#include "check/task_reference.h"
#include "files/io_error.h"
#include "files/settings_file.h"
#include "files/task_library.h"
#include "files/task_places.h"
#include "support/cp.h"
#include "support/work_dir.h"
#ifndef _WIN32
#include "support/posix_acl.h"
#endif

namespace {

namespace fs = std::filesystem;
using testing_support::cp;

files::ProjectFile manual(std::uint16_t cell, std::vector<std::string> lines) {
  return {cell, field::WorkingMode::kManual, std::move(lines)};
}

files::ProjectFile libraryReference(int n) {
  const fs::path path = fs::path(ZOLT_DATA_DIR) / testing_support::u8path("Эталоны") /
                        ("Zadacha" + std::to_string(n) + ".zle");
  return files::parseProjectFile(
      files::projectBytesOfReference(files::readWholeFileAt(path), path.string()), path.string());
}

TEST(ProgramForDrawing, ReplaysToTheSameSegmentsForEveryLibraryDrawing) {
  for (int n = 1; n <= 41; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const check::ProjectDrawing original = check::drawProject(libraryReference(n));
    ASSERT_TRUE(original.stopMessage().empty());
    ASSERT_FALSE(original.drawing.empty());
    const check::ProjectDrawing replayed =
        check::drawProject(manual(original.cellSize, check::programForDrawing(original.drawing)));
    EXPECT_TRUE(replayed.stopMessage().empty()) << lang::cp1251ToUtf8(replayed.stopMessage());
    EXPECT_TRUE(check::compareDrawings(replayed.drawing, original.drawing).same());
  }
}

TEST(ProgramForDrawing, PiecesApartAndAtTheFarCornerAreReachedByJumps) {
  // Cell 100: the executor stands on x = 0..3, y = 0..2 counted from the start point.
  field::Drawing d;
  d.add({3, 2}, {3, 1});
  d.add({0, 2}, {1, 2});
  d.add({2, 0}, {3, 0});
  d.add({1, 1}, {1, 2});
  const std::vector<std::string> program = check::programForDrawing(d);
  EXPECT_EQ(program.front(), cp("программа 123"));
  EXPECT_EQ(program.back(), cp("конец"));
  const check::ProjectDrawing replayed = check::drawProject(manual(100, program));
  EXPECT_TRUE(replayed.stopMessage().empty());
  EXPECT_EQ(replayed.drawing.sorted(), d.sorted());
}

TEST(DrawingPicture, TheBoundingBoxWithAMarginFillsThePictureBox) {
  struct Case {
    std::vector<std::pair<QPoint, QPoint>> segments;
    QSize size;
  };
  const Case cases[] = {
      // One cell wide, none high: 3 x 2 cells with the margin, so the width decides.
      {{{{4, 3}, {5, 3}}}, {235, 157}},
      // One cell high: 2 x 3 cells, the height decides.
      {{{{0, 0}, {0, 1}}}, {156, 233}},
      // A square of 2: 4 x 4 cells.
      {{{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {2, 2}}}, {233, 233}},
  };
  for (const Case& c : cases) {
    field::Drawing d;
    for (const auto& [from, to] : c.segments) d.add(from, to);
    const QImage picture = check::drawingPicture(d);
    EXPECT_EQ(picture.size(), c.size);
    // The margin stays white, the segment's middle is black.
    EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 255, 255));
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 64;
    }
    EXPECT_GT(dark, 100);
  }
}

class NewTask : public testing_support::WorkDirTest {
 protected:
  static field::Drawing corner() {
    field::Drawing d;
    d.add({0, 0}, {1, 0});
    d.add({1, 0}, {1, 1});
    return d;
  }
  static check::FieldWork drawn(field::Drawing drawing = corner()) {
    return {field::WorkingMode::kManual, 25, std::move(drawing), {}};
  }
  static check::NewTask task(std::uint16_t number, const std::string& text,
                             std::optional<check::FieldWork> work = drawn()) {
    return {number, text, std::move(work)};
  }
  // Windows locks the task folder through a hidden file of its own in it, which stays.
  static bool isTaskFolderLock(const fs::path& path) { return path.filename() == ".zolt.lock"; }
  static std::vector<fs::path> allFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::current_path())) {
      if (e.is_regular_file() && !isTaskFolderLock(e.path())) {
        files.push_back(fs::relative(e.path()));
      }
    }
    std::sort(files.begin(), files.end());
    return files;
  }
  static std::vector<std::string> taskFolderNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(testing_support::u8path("Задачи"))) {
      if (!isTaskFolderLock(e.path())) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static fs::path inTasks(const char* name) {
    return testing_support::u8path("Задачи") / testing_support::u8path(name);
  }
  // Where the references of a test's tasks go: no class folder, no private data set.
  static fs::path inReferences(const char* name) {
    return testing_support::u8path("Эталоны") / testing_support::u8path(name);
  }
};

TEST_F(NewTask, WritesTaskPictureAndReferenceIntoTheTaskFolderItMakes) {
  // A typed text never reaches a path; its second line follows the shown one behind the mark
  // that only this program's reader takes, and a control character becomes a space.
  const std::string text = cp("Угол: ..\\..\\x /etc/passwd $y.bmp\nвторая\tстрока");
  check::writeNewTask(task(12, text));
  EXPECT_EQ(allFiles(), (std::vector<fs::path>{inTasks("Zadacha12.zl"), inTasks("zadacha12.bmp"),
                                               inReferences("Zadacha12.zle")}));
  EXPECT_EQ(work.read("Задачи/Zadacha12.zl"), "$zadacha12.bmp\r\n" +
                                                  cp("Угол: ..\\..\\x /etc/passwd $y.bmp") +
                                                  "\r\n$>" + cp("вторая строка") + "\r\n");
  const files::TaskContent shown = files::readTask(12);
  EXPECT_EQ(shown.text, cp("Угол: ..\\..\\x /etc/passwd $y.bmp\nвторая строка"));
  ASSERT_TRUE(shown.picture.has_value());
  EXPECT_LE(shown.picture->width(), check::kPictureWidth);
  EXPECT_LE(shown.picture->height(), check::kPictureHeight);
  const auto reference = check::referenceDrawing(12);
  ASSERT_TRUE(reference.has_value());
  EXPECT_EQ(reference->sorted(), corner().sorted());
  EXPECT_TRUE(check::taskExists(12));
  EXPECT_FALSE(check::taskExists(13));
}

// Lines after the text that another editor left show nothing more; only lines behind the mark
// continue the text.
TEST_F(NewTask, OnlyMarkedLinesContinueTheText) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {
      {"one\r\ntwo\r\n", "one"},
      {"one\r\n$>two\r\n$>\r\nthree\r\n$>four\r\n", "one\ntwo\n"},
      {"$\r\none\r\n$>two", "one\ntwo"},
      {"one\r\n$", "one"},
      // Line 1 with a "$" is a picture line, whatever follows it.
      {"$>one\r\n$>two\r\n$>three\r\n", "$>two\nthree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    work.write("Задачи/Zadacha50.zl", c.bytes);
    EXPECT_EQ(files::readTaskText(50), c.text);
  }
}

// A task saved from program mode keeps the program itself, so what it asks of a pupil follows
// the pupil's cell size; the picture shows what it draws at the teacher's.
TEST_F(NewTask, ProgramModeKeepsTheTeachersProgramAsTheReference) {
  const files::ProjectFile corner25 = libraryReference(25);
  const check::FieldWork program{field::WorkingMode::kProgram, 20, {}, corner25.lines};
  EXPECT_EQ(check::referenceKindOf(program), check::ReferenceKind::kProgram);
  check::writeNewTask({43, cp("Уголок до края"), program});
  const files::ProjectFile kept = files::parseProjectFile(
      files::projectBytesOfReference(files::readWholeFileAt(files::referenceFileOf(43)), "43"),
      "43");
  EXPECT_EQ(kept.workingMode, field::WorkingMode::kProgram);
  EXPECT_EQ(kept.lines, corner25.lines);
  for (const std::uint16_t cell : {10, 20, 50}) {
    SCOPED_TRACE(cell);
    const check::ProjectDrawing pupil =
        check::drawProject({cell, field::WorkingMode::kProgram, corner25.lines});
    const auto reference = check::referenceDrawingAt(43, cell);
    ASSERT_TRUE(reference.has_value());
    EXPECT_TRUE(check::compareDrawings(pupil.drawing, *reference).same());
  }
  // A program that stops with a message, or draws nothing, makes no task.
  const check::FieldWork broken{
      field::WorkingMode::kProgram, 20, {}, {cp("программа 1"), cp("начало"), cp("нц")}};
  EXPECT_THROW(check::writeNewTask({44, "x", broken}), files::IoError);
  const check::FieldWork idle{
      field::WorkingMode::kProgram, 20, {}, {cp("программа 1"), cp("начало"), cp("конец")}};
  EXPECT_THROW(check::writeNewTask({44, "x", idle}), files::IoError);
  EXPECT_FALSE(check::taskExists(44));
}

TEST_F(NewTask, ANumberOutOfRangeOrAnEmptyDrawingWritesNothing) {
  EXPECT_THROW(check::writeNewTask(task(0, "x")), files::IoError);
  EXPECT_THROW(check::writeNewTask(task(1000, "x")), files::IoError);
  EXPECT_THROW(check::writeNewTask(task(7, "x", drawn(field::Drawing()))), files::IoError);
  EXPECT_TRUE(allFiles().empty());
}

// The task file cannot replace a folder of its name: nothing is written, nothing is left.
TEST_F(NewTask, AFailedWriteLeavesTheOldTaskWhole) {
  work.write("Задачи/zadacha5.bmp", "old picture");
  work.write("Задачи/keep", "");
  fs::create_directory(inTasks("Zadacha5.zl"));
  EXPECT_THROW(check::writeNewTask(task(5, "x")), files::IoError);
  EXPECT_EQ(work.read("Задачи/zadacha5.bmp"), "old picture");
  EXPECT_FALSE(fs::exists(inReferences("Zadacha5.zle")));
  EXPECT_TRUE(fs::is_directory(inTasks("Zadacha5.zl")));
  EXPECT_EQ(allFiles(), (std::vector<fs::path>{inTasks("keep"), inTasks("zadacha5.bmp")}));
}

TEST_F(NewTask, TheNumberOfferedIsTheFirstAfterTheLibraryWithNoneOfATasksFiles) {
  EXPECT_EQ(check::proposedTaskNumber(), 42);
  work.write("Задачи/Zadacha42.zl", "x\r\n");
  work.write("Эталоны/Zadacha43.zle", files::referenceBytesOf("50 1 2\r\n"));
  work.write("Задачи/zadacha44.bmp", "");
  EXPECT_EQ(check::proposedTaskNumber(), 45);
  check::writeNewTask(task(45, "x"));
  EXPECT_EQ(check::proposedTaskNumber(), 46);
  check::writeNewTask(task(999, "x"));
  EXPECT_EQ(files::readTaskText(999), "x");
}

// Each of the three files is named in the question, whichever of them is there; the old
// picture of another format goes with the task it belonged to, a shared one stays.
TEST_F(NewTask, EveryFileAReplacementTouchesIsNamedAndAnOldPictureOfAnotherFormatGoes) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // UTF-8 path, bytes
    std::vector<const char*> replaced;                       // UTF-8 paths
    std::vector<const char*> gone;                           // not there after the save
  };
  const Case cases[] = {
      {"nothing there", {}, {}, {}},
      {"only the reference",
       {{"Эталоны/Zadacha50.zle", "#zolt-reference 1\r\n50 1 2\r\n"}},
       {"Эталоны/Zadacha50.zle"},
       {}},
      {"only a picture", {{"Задачи/zadacha50.bmp", "old"}}, {"Задачи/zadacha50.bmp"}, {}},
      {"a task with a JPEG picture of its own",
       {{"Задачи/Zadacha50.zl", "$Zadacha50.JPG\r\ntext\r\n"}, {"Задачи/Zadacha50.JPG", "jpeg"}},
       {"Задачи/Zadacha50.zl", "Задачи/Zadacha50.JPG"},
       {"Zadacha50.JPG"}},
      {"a task showing another task's picture",
       {{"Задачи/Zadacha50.zl", "$zadacha7.jpg\r\ntext\r\n"}, {"Задачи/zadacha7.jpg", "jpeg"}},
       {"Задачи/Zadacha50.zl"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(testing_support::u8path("Задачи"));
    fs::remove_all(testing_support::u8path("Эталоны"));
    for (const auto& [name, bytes] : c.files) work.write(name, bytes);
    std::vector<fs::path> expected;
    for (const char* name : c.replaced) expected.push_back(testing_support::u8path(name));
    EXPECT_EQ(check::replacedTaskFiles(50), expected);
    check::writeNewTask(task(50, "new"));
    EXPECT_EQ(files::readTaskLines(50).picture, "zadacha50.bmp");
    for (const char* name : c.gone) EXPECT_FALSE(fs::exists(inTasks(name))) << name;
    if (fs::exists(inTasks("zadacha7.jpg"))) {
      EXPECT_EQ(work.read("Задачи/zadacha7.jpg"), "jpeg");
    }
    // Nothing set aside is left behind, in either folder.
    for (const char* folder : {"Задачи", "Эталоны"}) {
      for (const auto& e : fs::directory_iterator(testing_support::u8path(folder))) {
        if (!isTaskFolderLock(e.path())) {
          EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
        }
      }
    }
  }
}

// The editor changing only the text keeps the picture line and the reference as they are.
TEST_F(NewTask, ATextOnlySaveKeepsThePictureAndTheReference) {
  check::writeNewTask(task(51, "old"));
  const std::string picture = work.read("Задачи/zadacha51.bmp");
  const std::string reference = work.read("Эталоны/Zadacha51.zle");
  check::writeNewTask(task(51, cp("новый\nтекст"), std::nullopt));
  EXPECT_EQ(work.read("Задачи/Zadacha51.zl"),
            "$zadacha51.bmp\r\n" + cp("новый") + "\r\n$>" + cp("текст") + "\r\n");
  EXPECT_EQ(work.read("Задачи/zadacha51.bmp"), picture);
  EXPECT_EQ(work.read("Эталоны/Zadacha51.zle"), reference);
}

// An old reference far beyond what any reader takes is replaced all the same, unread.
TEST_F(NewTask, AHugeOldFileIsReplacedWithoutBeingRead) {
  work.write("Эталоны/Zadacha60.zle", files::referenceBytesOf("50 1 2\r\n"));
  fs::resize_file(inReferences("Zadacha60.zle"), std::uintmax_t{3} << 30);
  check::writeNewTask(task(60, "x"));
  EXPECT_LT(fs::file_size(inReferences("Zadacha60.zle")), 1000u);
}

// Two windows saving one number: the one that comes second finds the files changed since its
// teacher was asked, and is told so instead of overwriting them.
TEST_F(NewTask, ASaveOfFilesChangedSinceTheQuestionIsRefused) {
  // One after the other: the second window's teacher answered before the first one saved.
  const check::TaskFilesState asked = check::taskFilesState(70);
  check::writeNewTask(task(70, "first"), asked);
  EXPECT_THROW(check::writeNewTask(task(70, "second"), asked), check::TaskChangedError);
  EXPECT_EQ(files::readTaskText(70), "first");
  // At the same moment, under the folder's lock.
  const check::TaskFilesState both = check::taskFilesState(70);
  std::atomic<int> saved{0};
  std::atomic<int> refused{0};
  std::vector<std::thread> windows;
  for (const char* text : {"at once one", "at once two"}) {
    windows.emplace_back([&, text] {
      try {
        check::writeNewTask(task(70, text), both);
        ++saved;
      } catch (const check::TaskChangedError&) {
        ++refused;
      }
    });
  }
  for (std::thread& w : windows) w.join();
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(refused, 1);
  const std::string shown = files::readTaskText(70);
  EXPECT_TRUE(shown == "at once one" || shown == "at once two") << shown;
  // Asked again about the files as they are now, the second window may replace them.
  check::writeNewTask(task(70, "again"), check::taskFilesState(70));
  EXPECT_EQ(files::readTaskText(70), "again");
}

// What a killed save left beside the task goes at the next start; a journal that cannot be
// read stays, with a message, and keeps the copies it may name.
TEST_F(NewTask, TheStartRemovesLeftoversAndReportsADamagedJournal) {
  check::writeNewTask(task(52, "x"));
  work.write("Задачи/.Zadacha52.zl.zolt-new", "half");
  work.write("Задачи/.zadacha52.bmp.zolt-old", "half");
  work.write("Эталоны/.Zadacha52.zle.zolt-new", "half");
  EXPECT_TRUE(check::recoverTaskSaves().empty());
  EXPECT_FALSE(fs::exists(inTasks(".Zadacha52.zl.zolt-new")));
  EXPECT_FALSE(fs::exists(inTasks(".zadacha52.bmp.zolt-old")));
  EXPECT_FALSE(fs::exists(inReferences(".Zadacha52.zle.zolt-new")));
  // The former save's set-aside copies, each beside its file: the newest comes back where its
  // file is missing, the reference's in the references' folder.
  const std::string reference = work.read("Эталоны/Zadacha52.zle");
  work.write("Эталоны/.Zadacha52.zle.old", "older");
  work.write("Эталоны/.Zadacha52.zle.old1", reference);
  work.write("Задачи/.zadacha52.bmp.old", "old picture");
  fs::remove(inReferences("Zadacha52.zle"));
  const std::string picture = work.read("Задачи/zadacha52.bmp");
  EXPECT_TRUE(check::recoverTaskSaves().empty());
  EXPECT_EQ(work.read("Эталоны/Zadacha52.zle"), reference);
  EXPECT_EQ(work.read("Задачи/zadacha52.bmp"), picture);
  EXPECT_EQ(taskFolderNames(), (std::vector<std::string>{"Zadacha52.zl", "zadacha52.bmp"}));
  EXPECT_EQ(allFiles(), (std::vector<fs::path>{inTasks("Zadacha52.zl"), inTasks("zadacha52.bmp"),
                                               inReferences("Zadacha52.zle")}));
  work.write("Задачи/.Zadacha52.zl.zolt-new", "half");
  work.write("Задачи/.Zadacha52.zolt-journal", "garbage");
  const std::vector<std::string> messages = check::recoverTaskSaves();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(".Zadacha52.zolt-journal"), std::string::npos);
  EXPECT_TRUE(fs::exists(inTasks(".Zadacha52.zl.zolt-new")));
  EXPECT_EQ(files::readTaskText(52), "x");
}

#ifndef _WIN32
// Every file of the task folder and of the references' folder with its bytes, hidden ones
// included.
std::map<std::string, std::string> taskFolderFiles(const testing_support::WorkDir& work) {
  std::map<std::string, std::string> files;
  for (const fs::path& folder : {testing_support::u8path("Задачи"),
                                 files::referenceFileOf(check::kLastTask + 1).parent_path()}) {
    for (const auto& e : fs::directory_iterator(folder))
      files[e.path().string()] = work.read(e.path());
  }
  return files;
}

// Sets the program's private data for a test, and none again after it.
class PrivateData {
 public:
  explicit PrivateData(const fs::path& folder) { files::setTaskPlaces({{}, folder, {}}); }
  ~PrivateData() { files::setTaskPlaces({}); }
  PrivateData(const PrivateData&) = delete;
  PrivateData& operator=(const PrivateData&) = delete;
};

// The save is stopped by a kill after each of its steps in turn; what the next start finds
// and mends is the whole old task (its own JPEG picture and its reference in the private data,
// another folder) or the whole new one, with nothing else left in either folder.
TEST_F(NewTask, AKillAfterAnyStepLeavesTheWholeOldTaskOrTheWholeNewOne) {
  const PrivateData privateData(work.path() / "private");
  const fs::path reference = files::referenceFileOf(53);
  ASSERT_EQ(reference, work.path() / "private" / testing_support::u8path("Эталоны/Zadacha53.zle"));
  const auto oldTask = [&] {
    fs::remove_all(testing_support::u8path("Задачи"));
    fs::remove_all(reference.parent_path());
    work.write("Задачи/Zadacha53.zl", "$zadacha53.jpg\r\nold\r\n");
    work.write("Задачи/zadacha53.jpg", "old jpeg");
    work.write(reference, files::referenceBytesOf("50 1 2\r\n"));
  };
  oldTask();
  const auto before = taskFolderFiles(work);
  check::writeNewTask(task(53, "new"));
  const auto after = taskFolderFiles(work);
  ASSERT_NE(before.at(reference.string()), after.at(reference.string()));
  int cut = 0;
  int keptOld = 0;
  int madeNew = 0;
  for (;; ++cut) {
    oldTask();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      check::writeNewTask(task(53, "new"), {}, [cut](int step) {
        if (step == cut) ::_exit(0);
      });
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(check::recoverTaskSaves().empty()) << "cut after step " << cut;
    const auto found = taskFolderFiles(work);
    EXPECT_TRUE(found == before || found == after) << "cut after step " << cut;
    keptOld += found == before;
    madeNew += found == after;
    if (WEXITSTATUS(status) == 3) break;
  }
  EXPECT_GE(cut, 10) << "every file's copy, the journal, each switch and each removal";
  EXPECT_GT(keptOld, 0);
  EXPECT_GT(madeNew, 0);
}

// As "Сохранить" keeps them: the reference's mode and ACL, the picture's other name, the task
// file that is a link; a read-only task file stops the save before anything changes.
TEST_F(NewTask, TheSaveKeepsModesAclsAndLinksAndRefusesAReadOnlyFile) {
  check::writeNewTask(task(54, "old"));
  const fs::path reference = inReferences("Zadacha54.zle");
  fs::permissions(reference,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  using testing_support::AclEntry;
  const std::string acl = testing_support::posixAcl({{AclEntry::kOwner, 6},
                                                     {AclEntry::kUser, 4, 65534},
                                                     {AclEntry::kOwningGroup, 4},
                                                     {AclEntry::kMask, 4},
                                                     {AclEntry::kOthers, 0}});
  ASSERT_EQ(::setxattr(reference.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
  ASSERT_EQ(::link(inTasks("zadacha54.bmp").c_str(), "picture.bmp"), 0);
  fs::rename(inTasks("Zadacha54.zl"), inTasks("text54"));
  fs::create_symlink("text54", inTasks("Zadacha54.zl"));

  field::Drawing line;
  line.add({0, 0}, {1, 0});
  check::writeNewTask(task(54, "new", drawn(line)));
  EXPECT_EQ(fs::status(reference).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(testing_support::accessAclOf(reference.c_str(), acl), acl);
  EXPECT_EQ(work.read("picture.bmp"), work.read("Задачи/zadacha54.bmp"));
  EXPECT_EQ(check::referenceDrawing(54)->sorted(), line.sorted());
  EXPECT_TRUE(fs::is_symlink(inTasks("Zadacha54.zl")));
  EXPECT_EQ(files::readTaskText(54), "new");

  if (::geteuid() == 0) return;  // root writes a read-only file
  fs::permissions(inTasks("text54"), fs::perms::owner_read);
  const auto before = taskFolderFiles(work);
  EXPECT_THROW(check::writeNewTask(task(54, "refused")), files::IoError);
  EXPECT_EQ(taskFolderFiles(work), before);
}
#endif

}  // namespace
