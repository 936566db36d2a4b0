/*
 * Drives a World through step, turn and jump and checks the pen, the pixels, the recorded program
 * text and the drawn segments. Fixture ties a World to a three-line text, so a recorded command
 * shows as a line added before the last. The expected values rest on the state after resetField:
 * the pen one cell in from the left and bottom, heading right. The segments in drawing() are
 * counted in cells, so they can be compared between cell sizes.
 */
#include <gtest/gtest.h>

#include "field/world.h"
#include "support/cp.h"
#include "support/enums.h"

namespace {

using testing_support::cpLines;
using testing_support::headingNo;
using testing_support::modeNo;

constexpr QRgb kBlack = 0xFF000000;

struct Fixture {
  // Must stay above world, which is built from it: members are initialised in the order they are
  // declared.
  field::VectorText text{cpLines({"программа 123", "начало", "конец"})};
  field::World world{text};

  explicit Fixture(std::uint16_t cell = 25, field::WorkingMode mode = field::WorkingMode::kManual) {
    world.setCellSize(cell);
    world.setWorkingMode(mode);
    world.resetField();
  }
  bool black(int x, int y) const { return world.canvas().image().pixel(x, y) == kBlack; }
};

struct EdgeCase {
  QPoint at;
  std::uint16_t heading;
  bool edge;
};

TEST(EdgeAhead, IsExactlyTheNextStepLeavingTheReachableArea) {
  // Headings 1 to 4 are down, right, up and left. The two points are the bottom left and top right
  // corners of the reachable area, so exactly two headings are blocked at each.
  const EdgeCase cases[] = {
      {{25, 375}, 1, true}, {{25, 375}, 2, false}, {{25, 375}, 3, false}, {{25, 375}, 4, true},
      {{475, 25}, 2, true}, {{475, 25}, 3, true},  {{475, 25}, 1, false}, {{475, 25}, 4, false},
  };
  Fixture f;
  for (const EdgeCase& c : cases) {
    f.world.canvas().moveTo(c.at.x(), c.at.y());
    f.world.setHeading(headingNo(c.heading));
    EXPECT_EQ(f.world.edgeAhead(), c.edge)
        << c.at.x() << "," << c.at.y() << " heading " << c.heading;
  }
}

TEST(Commands, StepDrawsAThickLineAndRecordsBeforeTheEnd) {
  Fixture f;
  f.world.step();
  EXPECT_EQ(f.world.penPos(), QPoint(50, 375));
  // Rows 374 to 376 are the three pixels of a line centred on 375; the white checks at 372 and 378
  // leave one row of margin on each side.
  for (int x = 25; x < 50; ++x) {
    for (int y = 374; y <= 376; ++y) EXPECT_TRUE(f.black(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(f.black(40, 372));
  EXPECT_FALSE(f.black(40, 378));
  EXPECT_EQ(f.text.lines(), cpLines({"программа 123", "начало", "шаг", "конец"}));

  f.world.turn();
  EXPECT_EQ(f.world.heading(), field::Heading::kUp);
  EXPECT_EQ(f.text.lines(), cpLines({"программа 123", "начало", "шаг", "поворот", "конец"}));
}

TEST(Commands, FourTurnsComeBackAndAreAllRecorded) {
  Fixture f;
  // Turns go counter-clockwise from right: up, left, down and right again.
  const std::uint16_t expected[] = {3, 4, 1, 2};
  for (std::uint16_t h : expected) {
    f.world.turn();
    EXPECT_EQ(f.world.heading(), headingNo(h));
  }
  // Three lines at the start plus four turns.
  EXPECT_EQ(f.text.count(), 7);
}

TEST(Commands, AtTheEdgeNothingMovesNothingIsDrawnNothingRecorded) {
  Fixture f;
  f.world.setHeading(field::Heading::kDown);
  // copy() gives the snapshot its own pixels, so later drawing cannot change it.
  const QImage before = f.world.canvas().image().copy();
  f.world.step();
  f.world.jump();
  EXPECT_EQ(f.world.penPos(), QPoint(25, 375));
  EXPECT_EQ(f.world.canvas().image(), before);
  EXPECT_EQ(f.text.count(), 3);
  // The step still sets its thick solid pen.
  EXPECT_EQ(f.world.canvas().penWidth(), 3);
}

TEST(Commands, JumpThenStepDrawsOnlyTheSecondSegment) {
  Fixture f;
  f.world.jump();
  f.world.step();
  EXPECT_EQ(f.world.penPos(), QPoint(75, 375));
  // The jump covers x from 25 to 50 and the step from 50 to 75, so 35 lies in the gap and 60 on
  // the line.
  EXPECT_FALSE(f.black(35, 375));
  EXPECT_TRUE(f.black(60, 375));
  EXPECT_EQ(f.text.lines(), cpLines({"программа 123", "начало", "прыжок", "шаг", "конец"}));
}

TEST(Commands, OnlyManualModeRecords) {
  for (std::uint16_t mode : {0, 2, 3}) {
    Fixture f(25, modeNo(mode));
    f.world.step();
    f.world.turn();
    f.world.jump();
    // The commands still act: the step takes x from 25 to 50, the turn faces up and the jump takes
    // y from 375 to 350.
    EXPECT_EQ(f.world.penPos(), QPoint(50, 350)) << mode;
    EXPECT_EQ(f.text.count(), 3) << mode;
  }
}

TEST(Commands, RecordingIntoAnEmptyTextLeavesOnlyTheEnd) {
  Fixture f;
  f.text.clear();
  f.world.step();
  // With no last line to insert before, the step itself is not kept.
  EXPECT_EQ(f.text.lines(), cpLines({"конец"}));
}

TEST(Commands, NoCellSizeLetsTheExecutorLeaveTheField) {
  for (std::uint16_t cell : {1, 7, 30, 150, 200}) {
    Fixture f(cell);
    // The pen is not put back between headings, so it goes right, up, left and down along the
    // border.
    for (std::uint16_t heading : {2, 3, 4, 1}) {
      f.world.setHeading(headingNo(heading));
      // 600 exceeds the pixels across the field, so even cell 1 reaches the edge.
      for (int i = 0; i < 600; ++i) f.world.jump();
      const QPoint p = f.world.penPos();
      EXPECT_TRUE(p.x() >= 1 && p.x() <= 499 && p.y() >= 1 && p.y() <= 399)
          << cell << " heading " << heading << " at " << p.x() << "," << p.y();
      EXPECT_TRUE(f.world.edgeAhead());
    }
  }
}

}  // namespace

namespace {

using field::UnitSegment;

// Right, up, a jump up, up, then back down over the last segment: what the record holds must
// not depend on the cell size, the direction walked or how often a segment was drawn, and the
// jump leaves a gap.
std::vector<UnitSegment> walk(std::uint16_t cell) {
  Fixture f(cell, field::WorkingMode::kProgram);
  f.world.step();
  f.world.turn();
  f.world.step();
  f.world.jump();
  f.world.step();
  f.world.turn();
  f.world.turn();
  f.world.step();
  return f.world.drawing().sorted();
}

TEST(Drawing, HoldsEachUnitSegmentOnceWhateverTheCellSizeOrDirection) {
  const std::vector<UnitSegment> expected = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 2, 1, 3}};
  EXPECT_EQ(walk(25), expected);
  EXPECT_EQ(walk(10), expected);
  EXPECT_EQ(walk(50), expected);
}

TEST(Drawing, IsWipedWithTheFieldAndKeepsNothingThatDidNotMove) {
  Fixture f(100, field::WorkingMode::kProgram);
  f.world.setHeading(field::Heading::kDown);
  f.world.step();  // at the edge: no move, no segment
  EXPECT_TRUE(f.world.drawing().empty());
  f.world.setHeading(field::Heading::kRight);
  f.world.step();
  EXPECT_EQ(f.world.drawing().size(), 1);
  // The segment was drawn from (0,0) to (1,0); asking with its ends swapped must find it too.
  EXPECT_TRUE(f.world.drawing().contains({1, 0, 0, 0}));
  EXPECT_EQ(f.world.pixelPoint({1, 0}), f.world.penPos());
  f.world.resetField();
  EXPECT_TRUE(f.world.drawing().empty());
}

}  // namespace
