// Tasks made from a drawing: the reference replays the very drawing, the picture fits the box,
// and the files land in the task folder together or not at all.
#include "check/new_task.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
  static std::vector<fs::path> allFiles() {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(fs::current_path())) {
      if (e.is_regular_file()) files.push_back(fs::relative(e.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(NewTask, WritesTaskPictureAndReferenceIntoTheTaskFolderItMakes) {
  // A typed text never reaches a path, and it stays one line of the file.
  const std::string text = cp("Угол: ..\\..\\x /etc/passwd $y.bmp\nвторая строка");
  check::writeNewTask({12, text}, corner(), 25);
  EXPECT_EQ(allFiles(), (std::vector<fs::path>{testing_support::u8path("Задачи/Zadacha12.zl"),
                                               testing_support::u8path("Задачи/zadacha12.bmp"),
                                               testing_support::u8path("Эталоны/Zadacha12.zle")}));
  EXPECT_EQ(work.read("Задачи/Zadacha12.zl"),
            "$zadacha12.bmp\r\n" + cp("Угол: ..\\..\\x /etc/passwd $y.bmp вторая строка") + "\r\n");
  const files::TaskContent task = files::readTask(12);
  EXPECT_EQ(task.text, cp("Угол: ..\\..\\x /etc/passwd $y.bmp вторая строка"));
  ASSERT_TRUE(task.picture.has_value());
  EXPECT_LE(task.picture->width(), check::kPictureWidth);
  EXPECT_LE(task.picture->height(), check::kPictureHeight);
  const auto reference = check::referenceDrawing(12);
  ASSERT_TRUE(reference.has_value());
  EXPECT_EQ(reference->sorted(), corner().sorted());
  EXPECT_TRUE(check::taskExists(12));
  EXPECT_FALSE(check::taskExists(13));
}

TEST_F(NewTask, ANumberOutOfRangeOrAnEmptyDrawingWritesNothing) {
  EXPECT_THROW(check::writeNewTask({0, "x"}, corner(), 25), files::IoError);
  EXPECT_THROW(check::writeNewTask({1000, "x"}, corner(), 25), files::IoError);
  EXPECT_THROW(check::writeNewTask({7, "x"}, field::Drawing(), 25), files::IoError);
  EXPECT_TRUE(allFiles().empty());
}

// The task file cannot replace a folder of its name, the last of the three writes: the
// picture and reference written before it are put back.
TEST_F(NewTask, AFailedWriteLeavesTheOldTaskWhole) {
  work.write("Задачи/zadacha5.bmp", "old picture");
  work.write("Задачи/keep", "");
  fs::create_directory(testing_support::u8path("Задачи/Zadacha5.zl"));
  EXPECT_THROW(check::writeNewTask({5, "x"}, corner(), 25), files::IoError);
  EXPECT_EQ(work.read("Задачи/zadacha5.bmp"), "old picture");
  EXPECT_FALSE(fs::exists(testing_support::u8path("Эталоны/Zadacha5.zle")));
  EXPECT_TRUE(fs::is_directory(testing_support::u8path("Задачи/Zadacha5.zl")));
  EXPECT_EQ(allFiles(), (std::vector<fs::path>{testing_support::u8path("Задачи/keep"),
                                               testing_support::u8path("Задачи/zadacha5.bmp")}));
}

TEST_F(NewTask, TheNumberOfferedIsTheFirstAfterTheLibraryWithNoneOfATasksFiles) {
  EXPECT_EQ(check::proposedTaskNumber(), 42);
  work.write("Задачи/Zadacha42.zl", "x\r\n");
  work.write("Эталоны/Zadacha43.zle", files::referenceBytesOf("50 1 2\r\n"));
  work.write("Задачи/zadacha44.bmp", "");
  EXPECT_EQ(check::proposedTaskNumber(), 45);
  check::writeNewTask({45, "x"}, corner(), 25);
  EXPECT_EQ(check::proposedTaskNumber(), 46);
  check::writeNewTask({999, "x"}, corner(), 25);
  EXPECT_EQ(files::readTaskText(999), "x");
}

// Each of the three files is named in the question, whichever of them is there; the old
// picture of another format goes with the task it belonged to, a shared one stays.
TEST_F(NewTask, EveryFileAReplacementTouchesIsNamedAndAnOldPictureOfAnotherFormatGoes) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // UTF-8 path, bytes
    std::vector<const char*> replaced;                       // UTF-8 names in the question
    std::vector<const char*> gone;                           // not there after the save
  };
  const Case cases[] = {
      {"nothing there", {}, {}, {}},
      {"only the reference",
       {{"Эталоны/Zadacha50.zle", "#zolt-reference 1\r\n50 1 2\r\n"}},
       {"Эталоны\\Zadacha50.zle"},
       {}},
      {"only a picture", {{"Задачи/zadacha50.bmp", "old"}}, {"Задачи\\zadacha50.bmp"}, {}},
      {"a task with a JPEG picture of its own",
       {{"Задачи/Zadacha50.zl", "$Zadacha50.JPG\r\ntext\r\n"}, {"Задачи/Zadacha50.JPG", "jpeg"}},
       {"Задачи\\Zadacha50.zl", "Задачи\\Zadacha50.JPG"},
       {"Задачи/Zadacha50.JPG"}},
      {"a task showing another task's picture",
       {{"Задачи/Zadacha50.zl", "$zadacha7.jpg\r\ntext\r\n"}, {"Задачи/zadacha7.jpg", "jpeg"}},
       {"Задачи\\Zadacha50.zl"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(testing_support::u8path("Задачи"));
    fs::remove_all(testing_support::u8path("Эталоны"));
    for (const auto& [name, bytes] : c.files) work.write(name, bytes);
    std::vector<std::string> expected;
    for (const char* name : c.replaced) expected.push_back(cp(name));
    EXPECT_EQ(check::replacedTaskFiles(50), expected);
    check::writeNewTask({50, "new"}, corner(), 25);
    EXPECT_EQ(files::readTaskLines(50).picture, "zadacha50.bmp");
    for (const char* name : c.gone) EXPECT_FALSE(fs::exists(name)) << name;
    if (fs::exists(testing_support::u8path("Задачи/zadacha7.jpg"))) {
      EXPECT_EQ(work.read("Задачи/zadacha7.jpg"), "jpeg");
    }
    // Nothing set aside is left behind.
    for (const auto& e : fs::directory_iterator(testing_support::u8path("Задачи"))) {
      EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
    }
  }
}

// An old reference far beyond what any reader takes is replaced all the same, unread.
TEST_F(NewTask, AHugeOldFileIsReplacedWithoutBeingRead) {
  work.write("Эталоны/Zadacha60.zle", "50 1 2\r\n");
  fs::resize_file(testing_support::u8path("Эталоны/Zadacha60.zle"), std::uintmax_t{3} << 30);
  check::writeNewTask({60, "x"}, corner(), 25);
  EXPECT_LT(fs::file_size(testing_support::u8path("Эталоны/Zadacha60.zle")), 1000u);
}

}  // namespace
