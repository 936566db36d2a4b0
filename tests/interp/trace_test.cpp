// A recorded run: which line drew each segment, in which loop passes and calls; the field, the
// executor and the line about to run at any position, as a fresh run stopped there had them.
#include <memory>

#include "files/project_file.h"
#include "interp/run.h"
#include "interp_support.h"
#include "lang/cp1251.h"

namespace {

using interp::Enclosing;
using interp_testing::program;
using interp_testing::ProgramRun;

// What the tables below compare: entry is the zero-based text line that drew a segment, and inside
// lists the loops and calls running around it, outermost first. Lines handed to program() begin at
// entry 2, so a step written third has entry 4.
struct Row {
  std::uint16_t entry;
  std::vector<Enclosing> inside;
  bool operator==(const Row&) const = default;
};

// Lets a failed comparison print rows in readable form, such as {4: call 10/0 loop 2/1}. It stands
// in the same namespace as Row so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Row& r) {
  out << "{" << r.entry << ":";
  for (const Enclosing& e : r.inside)
    out << " " << (e.pass == 0 ? "call " : "loop ") << e.entry << "/" << e.pass;
  return out << "}";
}

// record() has to come before the first line runs, as it throws once lines have been executed. The
// shared pointer keeps the trace usable after the local Run is gone, and the host keeps the
// finished field for comparison.
std::shared_ptr<interp::Trace> recordedRun(ProgramRun& run) {
  interp::Run held(run.host, run.state);
  held.record();
  interp::finishRun(held);
  return held.trace();
}

// Asks for the segments drawn before the end position, which covers the whole run. In a segment,
// entry is the text line, while line is its place in the executed sequence; enclosing() needs the
// latter because one entry can run in several passes.
std::vector<Row> table(const interp::Trace& trace) {
  std::vector<Row> rows;
  for (const interp::TracedSegment& s : trace.segments(trace.lineCount())) {
    rows.push_back(Row{s.entry, trace.enclosing(s.line)});
  }
  return rows;
}

// Loop passes count from 1, which leaves pass 0 free to mark a procedure call.
constexpr std::uint16_t kCall = 0;

TEST(Trace, EachSegmentKnowsItsLineItsLoopPassesAndItsCalls) {
  struct Case {
    const char* what;
    std::vector<std::string_view> lines;
    std::uint16_t cell;
    field::WorkingMode mode;
    std::vector<Row> rows;
  };
  // With 100-pixel cells the pen starts at (100, 300) and can go right as far as x 400, hence
  // three passes. In the third case the first call makes three steps and turns up, the second
  // makes two, from y 300 to 100, and turns left. The last step, entry 13, has an empty list
  // because a branch is not recorded as enclosing. Refused steps and jumps draw nothing and so
  // give no row.
  const Case cases[] = {
      {"a loop of steps",
       program({"пока впереди не край повторять", "нц", "шаг", "кц"}),
       100,
       field::WorkingMode::kProgram,
       {{4, {{2, 1}}}, {4, {{2, 2}}}, {4, {{2, 3}}}}},
      {"a loop nested in a loop",
       program({"пока впереди не край повторять", "нц", "шаг", "пока впереди не край повторять",
                "нц", "шаг", "кц", "кц"}),
       100,
       field::WorkingMode::kProgram,
       {{4, {{2, 1}}}, {7, {{2, 1}, {5, 1}}}, {7, {{2, 1}, {5, 2}}}}},
      {"a procedure with a loop, called twice, then a branch at the top",
       {"процедура линия", "нач", "пока впереди не край повторять", "нц", "шаг", "кц", "поворот",
        "кон", "программа т", "начало", "сделай линия", "сделай линия", "если впереди не край",
        "то шаг", "кв", "конец"},
       100,
       field::WorkingMode::kProgram,
       {{4, {{10, kCall}, {2, 1}}},
        {4, {{10, kCall}, {2, 2}}},
        {4, {{10, kCall}, {2, 3}}},
        {4, {{11, kCall}, {2, 1}}},
        {4, {{11, kCall}, {2, 2}}},
        {13, {}}}},
      {"a call inside a loop pass, and a step the edge refused",
       {"процедура п", "нач", "шаг", "кон", "программа т", "начало",
        "пока впереди не край повторять", "нц", "сделай п", "кц", "шаг", "конец"},
       100,
       field::WorkingMode::kProgram,
       {{2, {{6, 1}, {8, kCall}}}, {2, {{6, 2}, {8, kCall}}}, {2, {{6, 3}, {8, kCall}}}}},
      {"a manual-mode project replayed",
       {"программа т", "начало", "шаг", "поворот", "прыжок", "шаг", "конец"},
       50,
       field::WorkingMode::kManual,
       {{2, {}}, {5, {}}}},
  };
  for (const Case& c : cases) {
    ProgramRun run(c.lines, c.cell, c.mode);
    const auto trace = recordedRun(run);
    ASSERT_TRUE(trace) << c.what;
    EXPECT_EQ(table(*trace), c.rows) << c.what;
    EXPECT_EQ(trace->segmentsBefore(trace->lineCount()), c.rows.size()) << c.what;
  }
}

// Position k of the timeline is the field, the arrow and the next line of a fresh run stopped
// after k lines, pixel for pixel.
TEST(Trace, EveryPositionIsAFreshRunStoppedThere) {
  // Each loop pass draws one tooth: a step right, a step up, then a jump back down that leaves no
  // line. The last upright runs from (475, 375) to (475, 350) and the first step after the loop
  // draws it again, so at the end there is one distinct segment fewer than there were drawing
  // steps.
  const std::vector<std::string_view> drawing = {"процедура зуб",
                                                 "нач",
                                                 "шаг",
                                                 "поворот",
                                                 "шаг",
                                                 "поворот",
                                                 "поворот",
                                                 "поворот",
                                                 "кон",
                                                 "программа т",
                                                 "начало",
                                                 "пока впереди не край повторять",
                                                 "нц",
                                                 "сделай зуб",
                                                 "поворот",
                                                 "поворот",
                                                 "поворот",
                                                 "прыжок",
                                                 "поворот",
                                                 "кц",
                                                 "поворот",
                                                 "шаг",
                                                 "шаг",
                                                 "конец"};
  ProgramRun recorded(drawing, 25);
  const auto trace = recordedRun(recorded);
  const std::uint32_t n = trace->lineCount();
  // A run this long keeps n / 2 and n - 1 apart from the small fixed positions, and n - 1 cannot
  // wrap round in unsigned arithmetic.
  ASSERT_GT(n, 40u);
  EXPECT_EQ(trace->imageAt(n), recorded.host.world().canvas().image());
  for (const std::uint32_t k : {0u, 1u, 2u, 7u, 13u, n / 2, n - 1, n}) {
    ProgramRun fresh(drawing, 25);
    interp::Run run(fresh.host, fresh.state);
    // One advance() runs one line, so position 0 is the field before the first line and position n
    // is the finished run.
    for (std::uint32_t i = 0; i < k; ++i) run.advance();
    EXPECT_EQ(trace->imageAt(k), fresh.host.world().canvas().image()) << "position " << k;
    const interp::TracedExecutor at = trace->executorAt(k);
    EXPECT_EQ(at.pen, fresh.pen()) << "position " << k;
    EXPECT_EQ(at.heading, fresh.heading()) << "position " << k;
    EXPECT_EQ(trace->entryAt(k), run.nextEntry()) << "position " << k;
    EXPECT_EQ(trace->distinctSegmentsBefore(k), fresh.host.world().drawing().size())
        << "position " << k;
  }
}

TEST(Trace, TheBenchDrawingAtAFewPositionsOfItsTimeline) {
  const std::string path = std::string(ZOLT_BENCH_DATA) + "/cover.zlt";
  const files::ProjectFile project = files::parseProjectFile(
      files::readProjectBytes(path, lang::utf8ToCp1251(path)), lang::utf8ToCp1251(path));
  // Loads the same project into whichever host it is given. A run changes its host, so the
  // recorded run and each fresh one need their own, starting from equal fields.
  auto load = [&](interp::HeadlessHost& host, interp::RunState& state) {
    interp::loadLines(host, state, {project.cellSize, project.workingMode}, project.lines);
  };
  interp::HeadlessHost host;
  interp::RunState state;
  load(host, state);
  interp::Run recorded(host, state);
  recorded.record();
  interp::finishRun(recorded);
  const auto& trace = *recorded.trace();
  const std::uint32_t n = trace.lineCount();
  // The timeline must have one position per executed line; otherwise k calls of advance() would
  // not lead to position k.
  ASSERT_EQ(n, recorded.outcome().executedLines);
  for (const std::uint32_t k : {n / 3, n - 5}) {
    interp::HeadlessHost freshHost;
    interp::RunState freshState;
    load(freshHost, freshState);
    interp::Run fresh(freshHost, freshState);
    for (std::uint32_t i = 0; i < k; ++i) fresh.advance();
    EXPECT_EQ(trace.imageAt(k), freshHost.world().canvas().image()) << "position " << k;
  }
}

TEST(Trace, AClickFindsTheSegmentUnderItLatestPassFirstAndACursorLineLightsItsOwn) {
  // Steps right (entry 4), turns round and steps back over two cells (entries 8 and 9): those
  // two unit segments are drawn twice.
  ProgramRun run(program({"пока впереди не край повторять", "нц", "шаг", "кц", "поворот", "поворот",
                          "шаг", "шаг"}),
                 100);
  const auto trace = recordedRun(run);
  const std::uint32_t end = trace->lineCount();
  // (350, 301): one pixel below the middle of the segment from (300,300) to (400,300).
  const auto found = trace->segmentsAt(QPoint(350, 301), end);
  // Pass 3 of the loop drew 300 to 400 and entry 8 drew 400 back to 300. Entry 9 covers 300 to
  // 200, and passes 1 and 2 lie further left, so two segments match.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].entry, 8);  // the second step back: the latest drawing first
  EXPECT_EQ(found[1].entry, 4);
  EXPECT_EQ(trace->enclosing(found[1].line), (std::vector<Enclosing>{{2, 3}}));
  EXPECT_TRUE(trace->segmentsAt(QPoint(350, 250), end).empty()) << "half a cell away";
  EXPECT_TRUE(trace->segmentsAt(QPoint(450, 300), end).empty()) << "beyond the drawing";
  // Before the steps back had run, only the loop's drawing is there.
  const std::uint32_t beforeBack = end - 2;
  // The closing line of the program takes no position of its own, so the last two positions are
  // the two steps back and end - 2 leaves both out.
  ASSERT_EQ(trace->segmentsAt(QPoint(350, 301), beforeBack).size(), 1u);

  EXPECT_EQ(trace->linesOfEntry(4, end).size(), 3u);
  const auto back = trace->linesOfEntry(9, end);
  ASSERT_EQ(back.size(), 1u);
  // The line keeps the direction of drawing: a step to the left has its larger x first.
  EXPECT_EQ(back[0], QLine(QPoint(300, 300), QPoint(200, 300)));
  EXPECT_TRUE(trace->linesOfEntry(6, end).empty()) << "a line that drew nothing";
}

TEST(Trace, ARunRecordsOnlyWhenAskedAndOnlyFromItsFirstLine) {
  ProgramRun run(program({"шаг", "шаг"}), 50);
  interp::Run quiet(run.host, run.state);
  interp::finishRun(quiet);
  EXPECT_EQ(quiet.trace(), nullptr);

  // Two lines have already run, so a trace begun here would lack its start. record() throws rather
  // than deliver a partial timeline.
  interp::Run late(run.host, run.state);
  late.advance();
  late.advance();
  EXPECT_THROW(late.record(), std::logic_error);
}

}  // namespace
