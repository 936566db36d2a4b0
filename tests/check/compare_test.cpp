// Drawings compared as sets of unit segments, whatever the cell size, the direction and the
// repetitions, with the limits of a run.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "check/task_check.h"
#include "support/cp.h"

namespace {

using check::Verdict;
using field::UnitSegment;
using field::WorkingMode;

// Builds small projects in memory, passes them through check::checkProject with an L-shaped
// reference, and tests the verdict, the missing and extra segments, and the message. Command words
// are written in UTF-8 and converted by cp on the way into a project. One test walks a table of
// pupils; the other runs a procedure that calls itself without end.
files::ProjectFile project(std::uint16_t cell, WorkingMode mode,
                           const std::vector<std::string_view>& utf8Lines) {
  files::ProjectFile p{cell, mode, {}};
  for (const std::string_view line : utf8Lines) p.lines.push_back(testing_support::cp(line));
  return p;
}

// A manual-mode program: the start program with these commands before "конец".
files::ProjectFile manual(std::uint16_t cell, const std::vector<std::string_view>& commands) {
  std::vector<std::string_view> lines = {"программа 123", "начало"};
  lines.insert(lines.end(), commands.begin(), commands.end());
  lines.push_back("конец");
  return project(cell, WorkingMode::kManual, lines);
}

// The reference: an L, two steps right and one up.
check::TaskReference referenceL() {
  // The turn is to the left: from (0,0) facing right the steps draw (0,0)-(1,0) and (1,0)-(2,0),
  // then (2,0)-(2,1).
  return check::TaskReference(1, manual(50, {"шаг", "шаг", "поворот", "шаг"}));
}

// missing holds reference segments the pupil lacks, extra the pupil's own beyond the reference.
// Both are compared as vectors, so a row must list them in the order the check returns.
struct CompareCase {
  const char* what;
  files::ProjectFile pupil;
  Verdict verdict;
  std::vector<UnitSegment> missing;
  std::vector<UnitSegment> extra;
  // Left empty, it matches any message, so such a row does not prove that there was none.
  const char* message = "";  // UTF-8; the start of the stop message
};

TEST(CompareDrawings, TableOfPupilsAgainstOneReference) {
  check::TaskReference reference = referenceL();
  // Stops the test here, since with a wrong reference the rows below would mean nothing.
  ASSERT_EQ(reference.drawingAt(50).size(), 3);
  // In the backwards row the jumps reach (2,1) without drawing, two turns face down for one step
  // to (2,0), and three more face left for the last two. In the stopping row the loop only turns
  // at (1,0), so its condition stays true and just the first step is drawn.
  const CompareCase cases[] = {
      {"the same path", manual(50, {"шаг", "шаг", "поворот", "шаг"}), Verdict::kSolved, {}, {}},
      {"another cell size", manual(20, {"шаг", "шаг", "поворот", "шаг"}), Verdict::kSolved, {}, {}},
      {"walked backwards from the far end",
       manual(25, {"прыжок", "прыжок", "поворот", "прыжок", "поворот", "поворот", "шаг", "поворот",
                   "поворот", "поворот", "шаг", "шаг"}),
       Verdict::kSolved,
       {},
       {}},
      {"a segment drawn twice counts once",
       manual(50, {"шаг", "поворот", "поворот", "шаг", "поворот", "поворот", "шаг", "шаг",
                   "поворот", "шаг"}),
       Verdict::kSolved,
       {},
       {}},
      {"a segment missing", manual(50, {"шаг", "шаг"}), Verdict::kWrong, {{2, 0, 2, 1}}, {}},
      {"a segment extra",
       manual(50, {"шаг", "шаг", "поворот", "шаг", "шаг"}),
       Verdict::kWrong,
       {},
       {{2, 1, 2, 2}}},
      {"a jump instead of a step",
       manual(50, {"прыжок", "шаг", "поворот", "шаг"}),
       Verdict::kWrong,
       {{0, 0, 1, 0}},
       {}},
      {"the same segments in program mode",
       project(10, WorkingMode::kProgram,
               {"программа L", "начало", "шаг", "шаг", "поворот", "шаг", "конец"}),
       Verdict::kSolved,
       {},
       {}},
      {"a program that stops with a message keeps what it drew",
       project(50, WorkingMode::kProgram,
               {"программа L", "начало", "шаг", "Пока впереди не край повторять", "нц", "поворот",
                "поворот", "кц", "конец"}),
       Verdict::kError,
       {{1, 0, 2, 0}, {2, 0, 2, 1}},
       {},
       "[Ошибка"},
      {"a syntax error draws nothing",
       project(50, WorkingMode::kProgram, {"программа L", "шаг", "конец"}),
       Verdict::kError,
       {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 2, 1}},
       {},
       "[Ошибка"},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.what);
    const check::CheckOutcome o = check::checkProject(c.pupil, reference);
    // Names are compared so that a failure prints a readable verdict.
    EXPECT_EQ(check::verdictName(o.verdict), check::verdictName(c.verdict));
    EXPECT_EQ(o.diff.missing, c.missing);
    EXPECT_EQ(o.diff.extra, c.extra);
    // rfind from position 0 can match only at the start, making this a prefix test.
    EXPECT_EQ(lang::cp1251ToUtf8(o.message).rfind(c.message, 0), 0u)
        << lang::cp1251ToUtf8(o.message);
  }
}

TEST(CompareDrawings, ARunawayProgramStopsAtTheLimitsOfARun) {
  const files::ProjectFile endless = project(50, WorkingMode::kProgram,
                                             {"Процедура П", "нач", "сделай П", "кон",
                                              "программа Р", "начало", "шаг", "сделай П", "конец"});
  check::TaskReference reference = referenceL();
  const check::CheckOutcome o = check::checkProject(endless, reference);
  EXPECT_EQ(o.verdict, Verdict::kError);
  EXPECT_FALSE(o.message.empty());
  // The step before the endless call stays in the drawing after the stop.
  EXPECT_EQ(o.drawing.size(), 1);
}

}  // namespace
