// Whole programs through "Выполнить": where the executor ends, facing where, and what the
// error line says. Cell 100 leaves x = 100..400 and y = 100..300, the start at (100, 300).
#include <optional>

#include "interp_support.h"

namespace {

using interp_testing::program;
using interp_testing::ProgramRun;
using interp_testing::operator+;

// One row of an end-state table. The fields from x on describe the executor and the error line
// after the run, so a row sees only where the walk ended, not the commands that led there.
struct Case {
  const char* name;
  std::vector<std::string_view> lines;
  std::uint16_t cell;
  int x;
  int y;
  // Compared by number: 2 is right, the heading at the start, one turn from there gives 3, up, and
  // three turns give 1, down.
  std::uint16_t heading;
  // The whole message as shown, or empty when the run ends without one.
  std::string error;
};

// At the start this faces the lower border, so "впереди не край" is false at once. Elsewhere the
// same three turns amount to one clockwise turn: from up they lead to right, from left to up.
const std::vector<std::string_view> kFaceDown = {"поворот", "поворот", "поворот"};
const std::vector<std::string_view> kLoopOfSteps = {"Пока впереди не край повторять", "нц", "шаг",
                                                    "кц"};

// Each row gets its own ProgramRun, so no pen, heading or text carries over. An exception is
// caught by click() and kept in fault, apart from the error line, which is why both are checked.
void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.lines, c.cell);
    run.click();
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(run.pen(), QPoint(c.x, c.y));
    EXPECT_EQ(run.heading(), testing_support::headingNo(c.heading));
    EXPECT_EQ(run.error(), c.error);
  }
}

// The walk works on entries, not editor lines, and stops short of the last entry whatever it
// holds. With "шаг", "поворот" after "конец", the step moves x from 25 to 50, but the turn is the
// last entry and the heading stays 2.
TEST(RunCommand, WalksFromTheHeaderAndNeverRunsTheLastLine) {
  // Cell 25 starts the executor at (25, 375) facing right, so x = 50 means one step was made and x
  // = 25 none.
  expectCases({
      {"step, turn, step",
       {"программа 123", "начало", "шаг", "поворот", "шаг", "конец"},
       25,
       50,
       350,
       3,
       ""},
      {"a command on the last line", {"программа 1", "начало", "конец", "шаг"}, 25, 25, 375, 2, ""},
      {"конец does not stop the walk",
       {"программа 1", "начало", "конец", "шаг", "поворот"},
       25,
       50,
       375,
       2,
       ""},
      {"header on line 1: line 0 runs",
       {"шаг", "программа 1", "начало", "конец"},
       25,
       50,
       375,
       2,
       ""},
      {"two lines before the header do not run",
       {"шаг", "шаг", "программа 1", "начало", "конец"},
       25,
       25,
       375,
       2,
       ""},
      {"empty and spaces-only lines leave no entry",
       {"программа 1", "", "   ", "начало", "  ШАГ  ", "конец"},
       25,
       50,
       375,
       2,
       ""},
      {"a syntax error runs nothing",
       {"программа 1", "начало", "шаг", "шаги", "конец"},
       25,
       25,
       375,
       2,
       R"([Ошибка 1] В строке №4-"Неверная команда или синтаксис!")"},
      {"no program header: the collection refuses the run",
       {"шаг", "конец"},
       25,
       25,
       375,
       2,
       R"([Ошибка 2] В строке №1-"Не обьявлена программа!")"},
      {"сделай alone and an undeclared name run nothing",
       program({"сделай", "сделай никто", "шаг"}), 25, 50, 375, 2, ""},
      {"a procedure after конец is a run of plain lines but the last",
       {"программа 1", "начало", "сделай п", "конец", "процедура п", "нач", "шаг", "кон",
        "поворот"},
       25,
       50,
       375,
       2,
       ""},
  });
}

TEST(RunCommand, LoopsRunPassesUntilTheEdgeIsAhead) {
  // The pass count follows from the columns: cell 50 goes from x = 50 to 450 in 8 steps, cell 10
  // from 10 to 490 in 48. In the last row the executor climbs from y = 390 to 10, which is 38 rows
  // and so 19 passes.
  expectCases({
      {"cell 50: 8 passes", program(kLoopOfSteps), 50, 450, 350, 2, ""},
      {"cell 10: 48 passes", program(kLoopOfSteps), 10, 490, 390, 2, ""},
      {"cell 100: 3 passes", program(kLoopOfSteps), 100, 400, 300, 2, ""},
      // No pass runs; the body is passed over to the outer "кц", so the inner loop's
      // "поворот" must not run as a line of the program.
      {"facing the edge: nested pairs skipped",
       program(kFaceDown + std::vector<std::string_view>{"Пока впереди не край повторять", "нц",
                                                         "Пока впереди не край повторять", "нц",
                                                         "шаг", "кц", "поворот", "кц", "поворот"}),
       100, 100, 300, 2, ""},
      // Rows right and left, two rows a pass: 19 passes of 12 lines stay under the cap,
      // while the inner loops run 1,824 lines in all, each statement with a fresh count.
      {"inner loops count afresh every pass",
       program(std::vector<std::string_view>{"поворот", "Пока впереди не край повторять", "нц"} +
               kFaceDown + kLoopOfSteps +
               std::vector<std::string_view>{"поворот", "шаг", "поворот"} + kLoopOfSteps +
               kFaceDown + std::vector<std::string_view>{"шаг", "кц"}),
       10, 10, 10, 3, ""},
  });
}

TEST(RunCommand, LoopCapCountsTheLinesOfItsOwnWalk) {
  // From (200, 200) facing up no border is ever ahead of two turns.
  const std::vector<std::string_view> toMiddle = {"шаг", "поворот", "шаг"};
  // Ten lines, one turn: a call counts one line however many lines it runs.
  const std::vector<std::string_view> tenLines = {
      "процедура п", "нач",    "сделай", "сделай", "сделай",  "сделай", "сделай",
      "сделай",      "сделай", "сделай", "сделай", "поворот", "кон"};
  // The heading tells how many turns were made: 250 turns from up are 62 full circles and two
  // more, ending down, heading 1. If a call counted its ten body lines, the cap would strike after
  // 25 calls, and 25 turns would leave the executor facing left.
  expectCases({
      // 125 passes are 250 turns; the 251st line does not run (it would face right).
      {"two turns a pass",
       program(toMiddle + std::vector<std::string_view>{"Пока впереди не край повторять", "нц",
                                                        "поворот", "поворот", "кц"}),
       100, 200, 200, 1,
       R"([Ошибка 14] В строке №6-"Цикл выполнил 250 команд, а до края так и не дошёл!")"},
      {"a call counts one line",
       tenLines + program(toMiddle + std::vector<std::string_view>{"Пока впереди не край повторять",
                                                                   "нц", "сделай п", "кц"}),
       100, 200, 200, 1,
       R"([Ошибка 14] В строке №19-"Цикл выполнил 250 команд, а до края так и не дошёл!")"},
  });
}

// Names are resolved over the whole program before the walk, so a caller may stand above the
// procedure it calls. For a name declared twice, the first body would give x = 50 and heading 2;
// the expected x = 25 and heading 3 come from the second.
TEST(RunCommand, ProceduresRunTheirBodyWhereverTheyAreDeclared) {
  expectCases({
      {"body шаг called three times",
       {"процедура п", "нач", "шаг", "кон", "программа 1", "начало", "сделай п", "сделай п",
        "сделай п", "конец"},
       100,
       400,
       300,
       2,
       ""},
      {"declared after its caller",
       {"процедура а", "нач", "сделай б", "кон", "процедура б", "нач", "шаг", "кон", "программа 1",
        "начало", "сделай а", "конец"},
       25,
       50,
       375,
       2,
       ""},
      {"the later of two declarations wins",
       {"процедура п", "нач", "шаг", "кон", "процедура п", "нач", "поворот", "кон", "программа 1",
        "начало", "сделай п", "конец"},
       25,
       25,
       375,
       3,
       ""},
  });
}

// Both clicks share one host and one RunState, so the second run has to reset pen, heading and
// picture itself.
TEST(RunCommand, RunningTwiceGivesTheSameDrawing) {
  ProgramRun run(program(kLoopOfSteps + std::vector<std::string_view>{"поворот", "прыжок", "шаг"}),
                 50);
  run.click();
  // A deep copy, so the second run's drawing cannot change the picture it is compared with.
  const QImage first = run.host.world().canvas().image().copy();
  // A run that kept this heading would begin at the start facing the lower border and skip its
  // loop.
  run.host.world().setHeading(field::Heading::kDown);  // walked elsewhere in between
  run.click();
  EXPECT_EQ(run.host.world().canvas().image(), first);
  // The loop ends at (450, 350), the turn faces up, and the jump and the step each take 50 off y.
  EXPECT_EQ(run.pen(), QPoint(450, 250));
}

TEST(RunCommand, ASyntaxErrorPutsTheExecutorBackOnTheStart) {
  ProgramRun run(program({"шаг", "шаг"}), 50);
  run.click();
  // The executor must have left the start, or finding it there later would prove nothing.
  ASSERT_EQ(run.pen(), QPoint(150, 350));
  run.host.text().setLine(2, testing_support::cp("шагх"));
  run.click();
  EXPECT_EQ(run.pen(), QPoint(50, 350));
  EXPECT_EQ(run.error(), R"([Ошибка 1] В строке №3-"Неверная команда или синтаксис!")");
  // Only the grid: no executor line at the middle of the first step.
  EXPECT_EQ(run.host.world().canvas().image().pixel(75, 350), qRgb(255, 255, 255));
}

// The window marks the line a message names from this entry, never from the message's text.
TEST(RunCommand, EveryMessageComesWithTheEntryItNames) {
  struct FaultCase {
    const char* name;
    std::vector<std::string_view> lines;
    // A zero-based index into the entries, which leave out blank lines; nullopt when there is no
    // message or when its line has no entry to mark.
    std::optional<std::uint16_t> entry;
  };
  // The run-time stop shows the difference: the loop header is the fourth editor line but entry 2,
  // because the blank line has none. A message can also show a line number and still give no
  // entry, as the missing header does.
  const FaultCase cases[] = {
      {"syntax check", {"программа 1", "начало", "шагни", "конец"}, 2},
      {"run-time stop", {"программа 1", "", "начало", kLoopOfSteps[0], "нц", "кц", "конец"}, 2},
      {"no end", {"программа 1", "начало"}, std::nullopt},
      {"no header", {"шаг", "конец"}, std::nullopt},
      {"clean", {"программа 1", "начало", "шаг", "конец"}, std::nullopt},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.lines, 50);
    run.host.faultEntry = 7;  // what an earlier run left; every run starts without
    run.click();
    EXPECT_EQ(run.host.faultEntry, c.entry);
  }
}

TEST(RunCommand, TheCheckNamesTheTitle) {
  ProgramRun run(program({}), 25);
  // The title before any check has read a program header.
  EXPECT_EQ(testing_support::utf8(run.host.title), "Новый проект");
  run.click();
  EXPECT_EQ(testing_support::utf8(run.host.title), "т");
}

// Replay takes each line by itself and ignores structure: the "шаг" between "нц" and "кц" runs
// once, as a plain command, giving x = 75. A jump behind "то" is not a plain command, so it does
// not run.
TEST(RunCommand, ManualModeReplaysOnlyPlainCommandsAndKeepsTheText) {
  const std::vector<std::string_view> lines = {"программа 123",
                                               "начало",
                                               "шаг",
                                               "Пока впереди не край повторять",
                                               "нц",
                                               "шаг",
                                               "кц",
                                               "сделай п",
                                               "поворот",
                                               "Если впереди край",
                                               "то прыжок",
                                               "кв",
                                               "конец"};
  ProgramRun run(lines, 25, field::WorkingMode::kManual);
  // Taken before the run, to show that replayed commands neither add lines to the text nor remove
  // any.
  const std::vector<std::string> before = run.text();
  run.click();
  EXPECT_EQ(run.recorder.trace, (std::vector<std::string>{"step 50 375", "step 75 375", "turn 3"}));
  EXPECT_EQ(run.text(), before);
  EXPECT_EQ(run.host.world().workingMode(), field::WorkingMode::kManual);
  EXPECT_EQ(run.error(), "");
}

// The program is valid and would make one step, so the empty trace is due to the mode alone.
TEST(RunCommand, AnyOtherModeRunsNothingAfterTheCheck) {
  ProgramRun run(program({"шаг"}), 25, testing_support::modeNo(3));
  run.click();
  EXPECT_TRUE(run.recorder.trace.empty());
  EXPECT_EQ(run.host.world().workingMode(), testing_support::modeNo(3));
}

// As after a start-up whose settings file could not be used: the world has no cell size.
TEST(RunCommand, AWorldWithoutAUsableCellSizeIsRefusedBeforeAnythingChanges) {
  // Built without ProgramRun, whose constructor would set a cell size and reset the field.
  interp::HeadlessHost host({testing_support::cp("программа т"), testing_support::cp("начало"),
                             testing_support::cp("шаг"), testing_support::cp("конец")});
  host.world().setWorkingMode(field::WorkingMode::kProgram);
  interp::RunState state;
  const QImage before = host.world().canvas().image().copy();
  // Called directly because click() would catch the exception.
  EXPECT_THROW(interp::runProgram(host, state), field::CellSizeError);
  EXPECT_EQ(host.world().canvas().image(), before);
  EXPECT_EQ(host.world().penPos(), QPoint(0, 0));
  // An empty line list shows that the refusal comes before the program's lines are collected.
  EXPECT_TRUE(state.lines.empty());
}

// A walk past the end of the list is the list's index error; the drawing so far stays.
TEST(RunCommand, AWalkPastTheLastLineEndsWithTheListIndexError) {
  struct FaultCase {
    const char* name;
    std::vector<std::string_view> lines;
    // The exception's text. The number is the index just past the last entry: seven entries are 0
    // to 6, so the walk fails at 7.
    std::string fault;
    int x;
  };
  // Both structures stand below "конец", where the check does not report the missing "кв"; inside
  // the program it would be message 13. The loop makes its 8 steps to x = 450 and the branch its
  // single step to x = 100 before the walk runs off the list.
  const std::vector<FaultCase> cases = {
      {"a loop whose кц is the last line",
       {"программа 1", "начало", "конец", "Пока впереди не край повторять", "нц", "шаг", "кц"},
       "List index out of bounds (7)",
       450},
      {"a branch without кв",
       {"программа 1", "начало", "конец", "Если впереди не край", "то шаг"},
       "List index out of bounds (5)",
       100},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.lines, 50);
    run.click();
    EXPECT_EQ(run.fault, c.fault);
    EXPECT_EQ(run.pen(), QPoint(c.x, 350));
    // This failure leaves as an exception, so no message reaches the error line.
    EXPECT_EQ(run.error(), "");
  }
}

}  // namespace

namespace {

// A window sees every executed line before it runs (header, start, loop header, each pass's
// body line), and a stop there keeps the drawing made so far and names the line.
TEST(StoppedRun, SeesEveryExecutedLineAndStopsBeforeTheNext) {
  {
    ProgramRun run(program(kLoopOfSteps), 100);
    EXPECT_EQ(run.clickStoppingAfter(1000), (std::vector<std::uint16_t>{0, 1, 2, 4, 4, 4}));
    EXPECT_EQ(run.error(), "");
  }
  {
    ProgramRun run(program(kLoopOfSteps), 100);
    run.clickStoppingAfter(4);
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(run.recorder.trace, (std::vector<std::string>{"step 200 300"}));
    EXPECT_EQ(run.error(), R"([Ошибка 21] В строке №5-"Ты остановил программу!")");
  }
}

TEST(StoppedRun, StopsAManualReplayBetweenCommandsAndKeepsManualMode) {
  ProgramRun run({"программа 1", "начало", "шаг", "поворот", "шаг", "конец"}, 25,
                 field::WorkingMode::kManual);
  EXPECT_EQ(run.clickStoppingAfter(2), (std::vector<std::uint16_t>{2, 3}));
  EXPECT_EQ(run.recorder.trace, (std::vector<std::string>{"step 50 375", "turn 3"}));
  EXPECT_EQ(run.error(), R"([Ошибка 21] В строке №5-"Ты остановил программу!")");
  EXPECT_EQ(run.host.world().workingMode(), field::WorkingMode::kManual);
}

}  // namespace
