// A run held as a value: advanced one executed line at a time with no event loop, stopped
// between lines, its outcome read from it.
#include <memory>

#include "interp/run.h"
#include "interp_support.h"

namespace {

using interp_testing::program;
using interp_testing::ProgramRun;

// Advances run to its end and returns the entry each advance() was about to run.
std::vector<std::uint16_t> entriesOf(interp::Run& run) {
  std::vector<std::uint16_t> entries;
  while (!run.finished()) {
    entries.push_back(*run.nextEntry());
    run.advance();
  }
  return entries;
}

// Each advance() runs exactly the line nextEntry() named: headers, every pass's body lines, a
// call and the body it enters, a branch and the part it takes.
TEST(HeldRun, AdvancesOneExecutedLineAtATimeInTheOrderTheyRun) {
  struct Case {
    const char* what;
    std::vector<std::string_view> lines;
    std::uint16_t cell;
    std::vector<std::uint16_t> entries;
  };
  const Case cases[] = {
      {"a loop of steps up to the edge",
       program({"пока впереди не край повторять", "нц", "шаг", "кц"}),
       100,
       {0, 1, 2, 4, 4, 4}},
      {"a procedure called twice",
       {"процедура п", "нач", "шаг", "кон", "программа т", "начало", "сделай п", "сделай п",
        "конец"},
       25,
       {4, 5, 6, 2, 7, 2}},
      {"a branch that takes its else-part",
       program({"поворот", "поворот", "если впереди не край", "то шаг", "иначе поворот", "кв"}),
       25,
       {0, 1, 2, 3, 4, 6}},
      {"a loop nested in a loop",
       program({"пока впереди не край повторять", "нц", "шаг", "пока впереди не край повторять",
                "нц", "шаг", "кц", "кц"}),
       100,
       {0, 1, 2, 4, 5, 7, 7}},
  };
  for (const Case& c : cases) {
    ProgramRun run(c.lines, c.cell);
    interp::Run held(run.host, run.state);
    EXPECT_EQ(entriesOf(held), c.entries) << c.what;
    EXPECT_TRUE(held.outcome().clean()) << c.what << ": " << held.outcome().errorLine;
    EXPECT_EQ(held.nextEntry(), std::nullopt) << c.what;
  }
}

TEST(HeldRun, AStopAfterThreeLinesKeepsWhatWasDrawnAndNamesTheNextLine) {
  ProgramRun run(program({"шаг", "шаг", "поворот", "шаг", "шаг"}), 25);
  interp::Run held(run.host, run.state);
  for (int i = 0; i < 4; ++i) held.advance();  // header, "начало", two steps
  EXPECT_EQ(held.nextEntry(), 4);
  held.stop();
  EXPECT_TRUE(held.finished());
  const interp::RunOutcome& outcome = held.outcome();
  EXPECT_TRUE(outcome.stoppedByPupil());
  EXPECT_EQ(outcome.stop, (interp::RunStop{lang::kStoppedByPupil, 4}));
  EXPECT_EQ(testing_support::utf8(outcome.errorLine),
            R"([Ошибка 21] В строке №5-"Ты остановил программу!")");
  EXPECT_EQ(outcome.faultEntry, 4);
  EXPECT_EQ(run.error(), testing_support::utf8(outcome.errorLine));  // the host was told too
  EXPECT_EQ(outcome.executor, (interp::ExecutorState{75, 375, field::Heading::kRight, 25}));
  EXPECT_EQ(outcome.title, testing_support::cp("т"));
  EXPECT_EQ(run.host.world().drawing().size(), 2u);
  held.advance();  // a finished run runs nothing more
  EXPECT_EQ(run.recorder.trace.size(), 2u);
}

TEST(HeldRun, AnErrorFoundBeforeTheFirstLineFinishesTheRunAtOnce) {
  ProgramRun run({"программа т", "начало", "шаг"}, 25);  // no "конец"
  interp::Run held(run.host, run.state);
  EXPECT_TRUE(held.finished());
  EXPECT_FALSE(held.outcome().errorLine.empty());
  EXPECT_FALSE(held.outcome().stop);
  EXPECT_TRUE(run.recorder.trace.empty());
}

// A walk past the end of the list ends the run with the error box's message, kept in the
// outcome and never thrown from advance(); finishRun passes it on as the old command did.
TEST(HeldRun, AFailureEndsTheRunAndIsKeptNotThrown) {
  ProgramRun run(
      {"программа 1", "начало", "конец", "Пока впереди не край повторять", "нц", "шаг", "кц"}, 50);
  interp::Run held(run.host, run.state);
  while (!held.finished()) ASSERT_NO_THROW(held.advance());
  EXPECT_EQ(held.outcome().fault, "List index out of bounds (7)");
  ASSERT_TRUE(held.failure());
  EXPECT_THROW(interp::finishRun(held), interp::ListIndexError);
  EXPECT_EQ(held.outcome().executor.x, 450);  // the drawing so far stays
}

TEST(HeldRun, UndoHeldAsARunGivesManualModeBackWhenDroppedUnfinished) {
  ProgramRun run({"программа 1", "начало", "шаг", "шаг", "шаг", "конец"}, 25,
                 field::WorkingMode::kManual);
  {
    std::unique_ptr<interp::Run> undo = interp::Run::undo(run.host, run.state);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(run.host.world().workingMode(), field::WorkingMode::kProgram);
    undo->advance();
    EXPECT_FALSE(undo->finished());
  }
  EXPECT_EQ(run.host.world().workingMode(), field::WorkingMode::kManual);
  EXPECT_EQ(run.text().size(), 5u);  // the last step was taken back before the run began
}

TEST(HeldRun, AManualReplayPausesAtCommandsOnly) {
  ProgramRun run({"программа 1", "начало", "шаг", "", "поворот", "конец"}, 25,
                 field::WorkingMode::kManual);
  interp::Run held(run.host, run.state);
  // The blank line is no entry of the line list, and the header lines are no commands.
  EXPECT_EQ(entriesOf(held), (std::vector<std::uint16_t>{2, 3}));
  EXPECT_EQ(held.outcome().executedLines, 2u);
  EXPECT_EQ(run.host.world().workingMode(), field::WorkingMode::kManual);
}

// One count of executed lines: the run's, its outcome's and its trace's are the same number,
// and a line about to run when the run stopped is none of them.
TEST(HeldRun, CountsEachLineThatRanOnceWhereverTheRunEnded) {
  struct Case {
    const char* what;
    std::vector<std::string_view> lines;
    field::WorkingMode mode;
    std::optional<std::size_t> stopAfter;
    std::uint64_t budget;
    std::uint64_t executed;
  };
  const std::vector<std::string_view> loop =
      program({"Пока впереди не край повторять", "нц", "шаг", "кц"});
  const std::vector<std::string_view> endless =
      program({"Пока впереди не край повторять", "нц", "шаг", "поворот", "кц"});
  const Case cases[] = {
      {"to its end", loop, field::WorkingMode::kProgram, std::nullopt, 1000, 6},
      {"stopped before the fourth line", loop, field::WorkingMode::kProgram, 3, 1000, 3},
      {"stopped before the first line", loop, field::WorkingMode::kProgram, 0, 1000, 0},
      {"at the run's budget", endless, field::WorkingMode::kProgram, std::nullopt, 40, 40},
      {"refused by the syntax check",
       {"программа т", "шаг", "конец"},
       field::WorkingMode::kProgram,
       std::nullopt,
       1000,
       0},
      {"a manual replay stopped",
       {"программа 1", "начало", "шаг", "поворот", "шаг", "конец"},
       field::WorkingMode::kManual,
       2,
       1000,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run(c.lines, 100, c.mode);
    interp::RunLimits limits;
    limits.executedLines = c.budget;
    interp::Run held(run.host, run.state, limits);
    held.record();
    std::size_t advanced = 0;
    while (!held.finished()) {
      if (c.stopAfter && advanced == *c.stopAfter) {
        held.stop();
      } else {
        held.advance();
        ++advanced;
      }
    }
    EXPECT_EQ(held.executedLines(), c.executed);
    EXPECT_EQ(held.outcome().executedLines, c.executed);
    EXPECT_EQ(held.trace()->lineCount(), c.executed);
  }
}

}  // namespace
