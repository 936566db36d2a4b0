// Undo in manual mode: the buttons record, undo takes the last command back by replaying
// the rest of the text as a program.
#include "interp_support.h"

namespace {

using interp_testing::undoIn;
using testing_support::cp;
using testing_support::utf8;
using Text = std::vector<std::string>;

class Undo : public ::testing::Test {
 protected:
  Undo() {
    world().setCellSize(25);
    world().setWorkingMode(field::WorkingMode::kManual);
    host.text().clear();
    for (const char* line : {"программа 123", "начало", "конец"}) host.text().append(cp(line));
    world().resetField();
  }

  field::World& world() { return host.world(); }
  Text text() {
    Text out;
    for (const auto& line : host.text().lines()) out.push_back(utf8(line));
    return out;
  }
  void press(const std::string& buttons) {
    for (const char b : buttons) {
      if (b == 's') host.step();
      if (b == 't') host.turn();
      if (b == 'j') host.jump();
    }
  }
  void undo() { undoIn(host, state); }

  interp::HeadlessHost host;
  interp::RunState state;
};

TEST_F(Undo, TakesBackTheLastCommandAndRedrawsTheRest) {
  press("sts");
  ASSERT_EQ(text(), (Text{"программа 123", "начало", "шаг", "поворот", "шаг", "конец"}));
  undo();
  EXPECT_EQ(text(), (Text{"программа 123", "начало", "шаг", "поворот", "конец"}));
  EXPECT_EQ(world().penPos(), QPoint(50, 375));
  EXPECT_EQ(world().heading(), field::Heading::kUp);
  EXPECT_EQ(world().workingMode(), field::WorkingMode::kManual);
  EXPECT_EQ(utf8(host.errorLine), "");
  // The step up is gone from the field; the step to the right is drawn again.
  EXPECT_EQ(world().canvas().image().pixel(51, 360), qRgb(255, 255, 255));
  EXPECT_EQ(world().canvas().image().pixel(40, 376), qRgb(0, 0, 0));
}

TEST_F(Undo, ThreeUndosGiveBackTheInitialTextAndTheEmptyGrid) {
  press("sts");
  const QImage before = [] {
    field::VectorText scratch;
    field::World w(scratch);
    w.setCellSize(25);
    w.resetField();
    return w.canvas().image().copy();
  }();
  undo();
  undo();
  undo();
  EXPECT_EQ(text(), (Text{"программа 123", "начало", "конец"}));
  EXPECT_EQ(world().penPos(), QPoint(25, 375));
  EXPECT_EQ(world().heading(), field::Heading::kRight);
  EXPECT_EQ(world().canvas().image(), before);
  undo();  // nothing left to take back
  EXPECT_EQ(text(), (Text{"программа 123", "начало", "конец"}));
}

TEST_F(Undo, AStepAtTheEdgeWasNotRecordedSoTheCommandBeforeItGoes) {
  press("tttsj");  // facing down at the start: neither step nor jump moves
  ASSERT_EQ(text().size(), 6u);
  undo();
  EXPECT_EQ(text(), (Text{"программа 123", "начало", "поворот", "поворот", "конец"}));
  EXPECT_EQ(world().heading(), field::Heading::kLeft);
}

TEST_F(Undo, DoesNothingInProgramModeOrOnAShortText) {
  press("s");
  world().setWorkingMode(field::WorkingMode::kProgram);
  undo();
  EXPECT_EQ(text().size(), 4u);
  EXPECT_EQ(world().workingMode(), field::WorkingMode::kProgram);

  world().setWorkingMode(field::WorkingMode::kManual);
  host.text().clear();
  host.text().append(cp("конец"));
  undo();
  EXPECT_EQ(text(), Text{"конец"});
}

// The raw editor line is compared: a capital letter does not stop undo, and the replay
// then stops at the syntax check with its message.
TEST_F(Undo, ACapitalStartWordIsNoStop) {
  host.text().setLine(1, cp("Начало"));
  press("s");
  undo();
  undo();
  EXPECT_EQ(text(), (Text{"программа 123", "конец"}));
  EXPECT_EQ(utf8(host.errorLine), R"([Ошибка 3] В строке №1-"Не обьевлено начало програмы!")");
  EXPECT_EQ(world().penPos(), QPoint(25, 375));
  EXPECT_EQ(world().workingMode(), field::WorkingMode::kManual);
}

// A loaded manual-mode text may hold a loop: the undo runs what is left as a program.
TEST_F(Undo, RunsTheRestAsAProgramLoopsIncluded) {
  host.text().clear();
  for (const char* line : {"программа 1", "начало", "Пока впереди не край повторять", "нц", "шаг",
                           "кц", "поворот", "конец"}) {
    host.text().append(cp(line));
  }
  undo();
  EXPECT_EQ(world().penPos(), QPoint(475, 375));
  EXPECT_EQ(world().heading(), field::Heading::kRight);
}

class ThrowingExecutor : public interp::Executor {
 public:
  void step() override { throw std::runtime_error("host failure"); }
  void turn() override {}
  void jump() override {}
  bool edgeAhead() const override { return false; }
  QPoint penPos() const override { return {}; }
  field::Heading heading() const override { return field::Heading::kRight; }
};

TEST_F(Undo, ManualModeComesBackAlsoWhenTheReplayThrows) {
  press("ss");
  ThrowingExecutor throwing;
  host.executor = &throwing;
  EXPECT_THROW(undo(), std::runtime_error);
  EXPECT_EQ(world().workingMode(), field::WorkingMode::kManual);
  EXPECT_EQ(text().size(), 4u);
}

// As after a start-up whose settings file could not be used: the world has no cell size.
TEST(UndoWithoutCellSize, TakesNothingBack) {
  interp::HeadlessHost host({cp("программа 123"), cp("начало"), cp("шаг"), cp("конец")});
  host.world().setWorkingMode(field::WorkingMode::kManual);
  interp::RunState state;
  EXPECT_THROW(undoIn(host, state), field::CellSizeError);
  EXPECT_EQ(host.text().lines().size(), 4u);
  EXPECT_EQ(host.world().workingMode(), field::WorkingMode::kManual);
}

}  // namespace
