// Every library task's reference is drawn at the pupil's cell size: it solves itself at every
// usual size, in the window and in the class check, or is refused where the field is too small
// for it; a solution that counts steps for one size is right at that size only.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/project_drawing.h"
#include "check/task_check.h"
#include "check/task_reference.h"
#include "files/settings_file.h"
#include "files/task_places.h"
#include "support/cp.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using check::Verdict;
using testing_support::cp;

constexpr std::uint16_t kUsualSizes[] = {10, 20, 25, 50, 100};

// The library's task folder in a working directory of the test's own.
class LibraryTasks : public testing_support::WorkDirTest {
 protected:
  void SetUp() override {
    for (const char* folder : {"Задачи", "Эталоны"}) {
      fs::copy(fs::path(ZOLT_DATA_DIR) / testing_support::u8path(folder),
               work.path() / testing_support::u8path(folder));
    }
  }

  static files::ProjectFile reference(int task) {
    const fs::path path = files::referenceFileOf(static_cast<std::uint16_t>(task));
    return files::parseProjectFile(
        files::projectBytesOfReference(files::readWholeFileAt(path), path.string()), path.string());
  }
};

std::string utf8(const std::string& cp1251) { return lang::cp1251ToUtf8(cp1251); }

// The fixed drawings that do not fit on a field of 100-pixel cells, 3 cells wide and 2 high
// from the start point; every drawing that walks to the edge fits every field.
const std::set<std::pair<int, int>> kTooLargeForTheField = {
    {2, 100},  {3, 100},  {4, 100},  {6, 100},  {7, 100},  {8, 100},  {9, 100},
    {11, 100}, {12, 100}, {13, 100}, {16, 100}, {18, 100}, {20, 100}, {21, 100},
    {22, 100}, {23, 100}, {33, 100}, {34, 100}, {37, 100}};

// Only шаг, поворот and прыжок between "начало" and "конец".
bool plainCommands(const files::ProjectFile& project) {
  bool inBody = false;
  for (const std::string& line : project.lines) {
    const std::string word = utf8(line);
    if (word == "начало") {
      inBody = true;
    } else if (word == "конец") {
      inBody = false;
    } else if (inBody && word != "шаг" && word != "поворот" && word != "прыжок") {
      return false;
    }
  }
  return true;
}

TEST_F(LibraryTasks, EveryReferenceSolvesItselfAtEveryUsualCellSizeOrIsRefused) {
  for (int task = check::kFirstTask; task <= check::kLastTask; ++task) {
    std::optional<check::TaskReference> library = check::TaskReference::read(task);
    ASSERT_TRUE(library);
    // A reference of plain commands is drawn alike by a manual-mode pupil, whose project is
    // replayed, and by a program-mode one, whose program runs; one with loops or branches is
    // a program-mode answer only.
    std::vector<field::WorkingMode> modes{field::WorkingMode::kProgram};
    if (plainCommands(reference(task))) modes.push_back(field::WorkingMode::kManual);
    for (const field::WorkingMode mode : modes) {
      for (const std::uint16_t size : kUsualSizes) {
        SCOPED_TRACE("task " + std::to_string(task) + ", cell " + std::to_string(size) + ", mode " +
                     std::to_string(static_cast<int>(mode)));
        files::ProjectFile pupil = reference(task);
        pupil.cellSize = size;
        pupil.workingMode = mode;
        const bool refused = kTooLargeForTheField.count({task, size}) > 0;
        // The class check.
        const check::CheckOutcome inClass = check::checkProject(pupil, *library);
        // The window: the drawing made on the field, then "Проверить".
        const check::ProjectDrawing drawn = check::drawProject(pupil);
        const check::TaskDrawingCheck inWindow = check::checkTaskDrawing(drawn.drawing, size, task);
        if (refused) {
          EXPECT_EQ(inClass.verdict, Verdict::kUnchecked);
          EXPECT_EQ(inWindow.result, check::TaskDrawingCheck::Result::kRefused);
          EXPECT_NE(utf8(inWindow.reason)
                        .find("при клетке " + std::to_string(size) +
                              ": поле с такими клетками для него мало"),
                    std::string::npos)
              << utf8(inWindow.reason);
          EXPECT_EQ(inClass.message, inWindow.reason);
        } else {
          EXPECT_EQ(check::verdictName(inClass.verdict), "solved") << utf8(inClass.message);
          EXPECT_EQ(inWindow.result, check::TaskDrawingCheck::Result::kSolved)
              << utf8(inWindow.reason);
          EXPECT_FALSE(drawn.drawing.empty());
        }
      }
    }
  }
}

// A program-mode project of plain commands, written the way a pupil who counts steps writes
// it: each group is a command and how many times it comes.
files::ProjectFile counted(std::uint16_t cell,
                           std::initializer_list<std::pair<std::string_view, int>> groups,
                           int rounds = 1) {
  files::ProjectFile p{cell, field::WorkingMode::kProgram, {cp("программа П"), cp("начало")}};
  for (int r = 0; r < rounds; ++r) {
    for (const auto& [command, times] : groups) {
      for (int i = 0; i < times; ++i) p.lines.push_back(cp(command));
    }
  }
  p.lines.push_back(cp("конец"));
  return p;
}

struct CountedCase {
  int task;
  files::ProjectFile solution;  // counts steps for its own cell size
  std::uint16_t otherSize;      // where the same count is wrong
};

// At cell 50 the field has 8 cells to the right of the start point and 6 above it.
TEST_F(LibraryTasks, AStepCountingSolutionIsRightAtItsCellSizeOnly) {
  const CountedCase cases[] = {
      {24, counted(50, {{"шаг", 8}}), 25},
      {25, counted(50, {{"шаг", 8}, {"поворот", 1}, {"шаг", 6}}), 25},
      {26, counted(50, {{"шаг", 8}, {"поворот", 1}, {"шаг", 6}, {"поворот", 1}}, 2), 20},
      {27, counted(50, {{"шаг", 1}, {"прыжок", 1}}, 4), 25},
      {28, counted(50, {{"поворот", 1}, {"шаг", 1}, {"поворот", 3}, {"шаг", 2}}, 4), 10},
      {29, counted(100, {{"шаг", 3}, {"поворот", 1}}), 50},
      {30, counted(50, {{"шаг", 1}, {"прыжок", 1}}, 4), 25},
      {31, counted(50, {{"шаг", 8}, {"поворот", 1}, {"шаг", 6}}), 10},
      {35, counted(50, {{"шаг", 8}, {"поворот", 1}, {"шаг", 6}, {"поворот", 1}}, 2), 25},
      {38, counted(50, {{"поворот", 1}, {"шаг", 1}, {"поворот", 3}, {"шаг", 2}}, 4), 25},
      {39,
       counted(50,
               {{"шаг", 1},
                {"прыжок", 1},
                {"шаг", 1},
                {"прыжок", 1},
                {"шаг", 1},
                {"прыжок", 1},
                {"шаг", 1},
                {"прыжок", 1},
                {"поворот", 1},
                {"шаг", 1},
                {"прыжок", 1},
                {"шаг", 1},
                {"прыжок", 1},
                {"шаг", 1},
                {"прыжок", 1},
                {"поворот", 1}},
               2),
       25},
      {40,
       counted(50,
               {{"шаг", 1},
                {"поворот", 1},
                {"шаг", 1},
                {"поворот", 1},
                {"шаг", 1},
                {"поворот", 1},
                {"шаг", 1},
                {"поворот", 1},
                {"прыжок", 2}},
               4),
       20},
      {41,
       counted(50,
               {{"шаг", 8},
                {"поворот", 1},
                {"прыжок", 2},
                {"поворот", 1},
                {"прыжок", 8},
                {"поворот", 2}},
               3),
       25},
  };
  for (const CountedCase& c : cases) {
    SCOPED_TRACE("task " + std::to_string(c.task));
    std::optional<check::TaskReference> library =
        check::TaskReference::read(static_cast<std::uint16_t>(c.task));
    ASSERT_TRUE(library);
    const check::CheckOutcome own = check::checkProject(c.solution, *library);
    EXPECT_EQ(check::verdictName(own.verdict), "solved")
        << "missing " << own.diff.missing.size() << ", extra " << own.diff.extra.size() << " "
        << utf8(own.message);
    files::ProjectFile elsewhere = c.solution;
    elsewhere.cellSize = c.otherSize;
    const check::CheckOutcome other = check::checkProject(elsewhere, *library);
    EXPECT_NE(check::verdictName(other.verdict), "solved");
    // In the window the same drawing gets the same answers.
    const check::TaskDrawingCheck inWindow =
        check::checkTaskDrawing(check::drawProject(c.solution).drawing, c.solution.cellSize,
                                static_cast<std::uint16_t>(c.task));
    EXPECT_EQ(inWindow.result, check::TaskDrawingCheck::Result::kSolved);
  }
}

TEST_F(LibraryTasks, AReferenceThatCannotStandForTheAnswerIsRefusedNeverObeyed) {
  struct Case {
    const char* what;
    const char* file;     // the reference, UTF-8
    const char* refusal;  // in the reason
  };
  const Case cases[] = {
      {"draws no segment", "50 2 3\r\nпрограмма Пусто\r\nначало\r\nконец\r\n",
       "не рисует ни одного отрезка"},
      {"only jumps", "50 1 4\r\nпрограмма 123\r\nначало\r\nпрыжок\r\nконец\r\n",
       "не рисует ни одного отрезка"},
      {"stops with a message", "50 2 3\r\nпрограмма Х\r\nшаг\r\nконец\r\n", "[Ошибка"},
      {"a jump the edge stops in a program that never asks about it",
       "100 1 8\r\nпрограмма 123\r\nначало\r\nпрыжок\r\nпрыжок\r\nпрыжок\r\nпрыжок\r\nшаг\r\n"
       "конец\r\n",
       "поле с такими клетками для него мало"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    work.write("Эталоны/Zadacha50.zle", files::referenceBytesOf(cp(c.file)));
    const check::TaskDrawingCheck empty = check::checkTaskDrawing({}, 100, 50);
    EXPECT_EQ(empty.result, check::TaskDrawingCheck::Result::kRefused);
    EXPECT_NE(utf8(empty.reason).find(c.refusal), std::string::npos) << utf8(empty.reason);
    EXPECT_NE(utf8(empty.reason).find("Zadacha50.zle"), std::string::npos);
    std::optional<check::TaskReference> reference = check::TaskReference::read(50);
    ASSERT_TRUE(reference);
    EXPECT_EQ(check::checkProject(counted(100, {}), *reference).verdict, Verdict::kUnchecked);
  }
  // A reference holds a project: past a project's size it is refused before it is read.
  work.write("Эталоны/Zadacha50.zle", files::referenceBytesOf("50 2 3\r\n"));
  fs::resize_file(work.path() / testing_support::u8path("Эталоны/Zadacha50.zle"),
                  files::ProjectLimits{}.maxBytes + files::kReferenceMarker.size() + 1);
  try {
    check::TaskReference::read(50);
    ADD_FAILURE() << "read";
  } catch (const check::ReferenceError& e) {
    EXPECT_NE(utf8(e.what()).find("файл больше 83886"), std::string::npos) << utf8(e.what());
  }
  // A project where the reference should be is no reference, and says so.
  work.write("Эталоны/Zadacha50.zle", "50 2 3\r\n");
  try {
    check::TaskReference::read(50);
    ADD_FAILURE() << "a project read as a reference";
  } catch (const check::ReferenceError& e) {
    EXPECT_NE(utf8(e.what()).find("не образец решения задачи"), std::string::npos)
        << utf8(e.what());
  }
  fs::remove(work.path() / testing_support::u8path("Эталоны/Zadacha50.zle"));
  EXPECT_EQ(check::checkTaskDrawing({}, 50, 50).result,
            check::TaskDrawingCheck::Result::kNoReference);
}

}  // namespace
