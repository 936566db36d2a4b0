// Branches, cell 100 (x = 100..400, y = 100..300, start (100, 300) facing right): the
// commands each program sends, in order.
#include "interp_support.h"

namespace {

using interp_testing::program;
using interp_testing::ProgramRun;
using interp_testing::operator+;
using Lines = std::vector<std::string_view>;
using Trace = std::vector<std::string>;

const Lines kFaceDown = {"поворот", "поворот", "поворот"};  // at the start: edge ahead
const Lines kToMiddle = {"шаг"};                            // (200, 300) facing right
const Lines kToBorder = {"шаг", "шаг", "шаг"};              // (400, 300) facing right

struct Case {
  const char* name;
  Lines setUp;
  Lines branch;
  Trace trace;  // after the set-up's commands
};

void expectTraces(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A turn after the branch shows that the walk goes on after its "кв".
    ProgramRun run(program(c.setUp + c.branch + Lines{"поворот"}), 100);
    run.click();
    ASSERT_EQ(run.error(), "");
    ASSERT_EQ(run.fault, "");
    Trace trace(run.recorder.trace.begin() + static_cast<long>(c.setUp.size()),
                run.recorder.trace.end());
    ASSERT_FALSE(trace.empty());
    trace.pop_back();
    EXPECT_EQ(trace, c.trace);
  }
}

const Lines kThenStep = {"Если впереди не край", "то шаг", "кв"};
const Lines kThenStepElseTurn = {"Если впереди не край", "то шаг", "иначе поворот", "кв"};
const Lines kBlocks = {"Если впереди не край", "то шаг", "шаг", "иначе поворот", "прыжок", "кв"};

TEST(Branch, NoEdgeAheadRunsBlocksWithTheElseTestAfterTheThenPart) {
  expectTraces({
      {"no edge: the step", {}, kThenStep, {"step 200 300"}},
      {"edge ahead: nothing", kFaceDown, kThenStep, {}},
      {"edge ahead: the turn only", kFaceDown, kThenStepElseTurn, {"turn 2"}},
      {"room ahead: the step only", kToMiddle, kThenStepElseTurn, {"step 300 300"}},
      // The step brings the executor to the edge before the else test is made.
      {"a step to the border: the turn as well",
       Lines{"шаг", "шаг"},
       kThenStepElseTurn,
       {"step 400 300", "turn 3"}},
      {"edge ahead: the else block, in the new heading",
       kFaceDown,
       kBlocks,
       {"turn 2", "jump 200 300"}},
      {"no edge: the then block", {}, kBlocks, {"step 200 300", "step 300 300"}},
      // The then-line's own command opens a level: the nested иначе is not the outer one.
      {"edge ahead: a branch after то is passed over whole",
       kFaceDown,
       {"Если впереди не край", "то Если впереди не край", "то шаг", "иначе прыжок", "кв",
        "иначе поворот", "кв"},
       {"turn 2"}},
  });
}

TEST(Branch, EdgeAheadRunsSingleLinesEachOnItsOwnTest) {
  expectTraces({
      {"at the border: the turn", kToBorder, {"Если впереди край", "то поворот", "кв"}, {"turn 3"}},
      {"in the middle: nothing", kToMiddle, {"Если впереди край", "то поворот", "кв"}, {}},
      // Facing up after the turn with room ahead, the else-line's own test succeeds.
      {"at the border: the turn, then the step up",
       kToBorder,
       {"Если впереди край", "то поворот", "иначе шаг", "кв"},
       {"turn 3", "step 400 200"}},
      {"in the middle: the step only",
       kToMiddle,
       {"Если впереди край", "то поворот", "иначе шаг", "кв"},
       {"step 300 300"}},
      {"a plain line never runs, at the border",
       kToBorder,
       {"Если впереди край", "то поворот", "шаг", "кв"},
       {"turn 3"}},
      {"a plain line never runs, in the middle",
       kToMiddle,
       {"Если впереди край", "то поворот", "шаг", "кв"},
       {}},
  });
}

// Everything nested in a then-part runs when it runs, and is passed over whole when it
// does not: the nested branch's own иначе and кв are not taken for the outer ones.
TEST(Branch, AThenPartHoldsLoopsCallsAndBranchesAtItsOwnLevel) {
  const Lines procedure = {"процедура влево", "нач", "поворот", "кон"};
  const Lines branch = {"Если впереди не край",
                        "то шаг",
                        "Пока впереди не край повторять",
                        "нц",
                        "шаг",
                        "кц",
                        "сделай влево",
                        "Если впереди не край",
                        "то шаг",
                        "иначе прыжок",
                        "кв",
                        "иначе поворот",
                        "кв"};
  struct Outcome {
    Lines setUp;
    Trace trace;
  };
  const std::vector<Outcome> outcomes = {
      {{}, {"step 200 300", "step 300 300", "step 400 300", "turn 3", "step 400 200"}},
      {kFaceDown, {"turn 2"}},
  };
  for (const Outcome& o : outcomes) {
    ProgramRun run(procedure + program(o.setUp + branch), 100);
    run.click();
    ASSERT_EQ(run.error(), "");
    const Trace trace(run.recorder.trace.begin() + static_cast<long>(o.setUp.size()),
                      run.recorder.trace.end());
    EXPECT_EQ(trace, o.trace);
  }
}

// A branch nested in a kind-2 branch runs nothing, and its then- and else-lines stay its
// own: the outer else-line is tested, and the walk ends on the outer кв.
TEST(Branch, ABranchNestedInAnEdgeAheadBranchRunsNothing) {
  expectTraces({
      {"on a line of its own",
       kToMiddle,
       {"Если впереди край", "то поворот", "Если впереди не край", "то шаг", "иначе прыжок", "кв",
        "иначе шаг", "кв"},
       {"step 300 300"}},
      {"after то",
       kToBorder,
       {"Если впереди край", "то Если впереди край", "то прыжок", "кв", "иначе шаг", "кв"},
       {}},
      {"two levels deep",
       kToMiddle,
       {"Если впереди край", "то поворот", "Если впереди край", "то шаг", "Если впереди край",
        "то шаг", "кв", "кв", "иначе прыжок", "кв"},
       {"jump 300 300"}},
  });
}

TEST(Branch, TheWholeProgram) {
  ProgramRun run({"Процедура Угол", "нач", "поворот", "кон", "Программа Тест", "начало",
                  "Пока впереди не край повторять", "нц", "шаг", "кц", "сделай Угол",
                  "Если впереди не край", "то шаг", "иначе поворот", "кв", "конец"},
                 100);
  run.click();
  EXPECT_EQ(run.error(), "");
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(run.recorder.trace,
            (Trace{"step 200 300", "step 300 300", "step 400 300", "turn 3", "step 400 200"}));
  EXPECT_EQ(run.pen(), QPoint(400, 200));
  EXPECT_EQ(run.heading(), field::Heading::kUp);
  ASSERT_EQ(run.state.procedures.count, 1);
  EXPECT_EQ(testing_support::utf8(run.state.procedures.names[1]), "угол");
  EXPECT_EQ(run.state.procedures.bodies[1].first, 2);
  EXPECT_EQ(run.state.procedures.bodies[1].last, 3);
  // The two lines on the field, 3 pixels wide, off the dotted grid lines.
  const QImage& image = run.host.world().canvas().image();
  const QRgb black = qRgb(0, 0, 0);
  EXPECT_EQ(image.pixel(150, 301), black);
  EXPECT_EQ(image.pixel(399, 250), black);
  EXPECT_EQ(image.pixel(150, 201), qRgb(255, 255, 255));
}

}  // namespace
