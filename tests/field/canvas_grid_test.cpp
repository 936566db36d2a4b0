/*
 * Checks the grid by reading the canvas image pixel by pixel. The parameterised test draws a
 * track, calls drawGrid and compares the columns and rows that linesInside finds with the
 * multiples of the cell size, then looks at the frame, the gaps and the pen. Two plain tests cover
 * steps passed straight to drawGrid and the range setCellSize accepts.
 */
#include <gtest/gtest.h>

#include <set>

#include "field/world.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;

bool black(const field::World& w, int x, int y) { return w.canvas().image().pixel(x, y) == kBlack; }

// Columns (or rows) strictly inside the frame that a dotted line runs along: about half of
// their pixels are black, where crossing lines leave only a few.
std::set<int> linesInside(const field::World& w, bool vertical) {
  std::set<int> found;
  const int across = vertical ? 500 : 400;
  const int along = vertical ? 400 : 500;
  for (int a = 1; a < across - 1; ++a) {
    int count = 0;
    for (int b = 1; b < along - 1; ++b)
      count += (vertical ? black(w, a, b) : black(w, b, a)) ? 1 : 0;
    // For a column the limit is 400 / 4 = 100 black pixels. With cell 10 a column between grid
    // lines meets 39 rows, so crossings cannot reach it.
    if (count > along / 4) found.insert(a);
  }
  return found;
}

std::set<int> multiples(int step, int below) {
  // Stopping before below - 1 leaves out the frame: step 25 below 500 gives 25 to 475, 19 values.
  std::set<int> s;
  for (int v = step; v < below - 1; v += step) s.insert(v);
  return s;
}

struct GridCase {
  std::uint16_t cell;
  std::size_t vertical;
  std::size_t horizontal;
};

class GridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridTest, DrawsFrameAndDottedLinesAndLeavesPenOnFirstIntersection) {
  field::VectorText text;
  field::World w(text);
  w.canvas().moveTo(300, 300);
  // Width 3 differs from the 1 expected at the end, so that check shows drawGrid setting its own
  // pen.
  w.canvas().setPenWidth(3);
  w.canvas().lineTo(400, 300);  // a track that the grid must wipe
  const GridCase c = GetParam();
  w.drawGrid(c.cell);

  EXPECT_EQ(linesInside(w, true), multiples(c.cell, 500));
  EXPECT_EQ(linesInside(w, false), multiples(c.cell, 400));
  EXPECT_EQ(linesInside(w, true).size(), c.vertical);
  EXPECT_EQ(linesInside(w, false).size(), c.horizontal);
  for (int x = 0; x < 500; ++x) EXPECT_TRUE(black(w, x, 0) && black(w, x, 399)) << x;
  for (int y = 0; y < 400; ++y) EXPECT_TRUE(black(w, 0, y) && black(w, 499, y)) << y;
  // Dotted: a grid line has gaps.
  int on = 0;
  // Of the 398 pixels inside the frame a solid line would blacken all, so the two limits reject
  // both a solid and a missing line.
  for (int y = 1; y < 399; ++y) on += black(w, c.cell, y) ? 1 : 0;
  EXPECT_GT(on, 100);
  EXPECT_LT(on, 300);
  EXPECT_EQ(w.penPos(), QPoint(c.cell, c.cell));
  EXPECT_EQ(w.canvas().penWidth(), 1);
  EXPECT_EQ(w.canvas().penStyle(), field::PenStyle::kDotted);
}

INSTANTIATE_TEST_SUITE_P(FiveCellSizes, GridTest,
                         ::testing::Values(GridCase{10, 49, 39}, GridCase{20, 24, 19},
                                           GridCase{25, 19, 15}, GridCase{50, 9, 7},
                                           GridCase{100, 4, 3}));

TEST(Grid, StepsThatCannotBeDrawnNeverHang) {
  field::VectorText text;
  field::World w(text);
  // Adding 0 would never advance a drawing loop, and 40000 exceeds a signed 16-bit value.
  for (std::uint16_t s : {0, 7, 333, 40000, 65535}) {
    w.drawGrid(s);
    EXPECT_EQ(w.penPos(), QPoint(s, s)) << s;
    EXPECT_TRUE(black(w, 0, 0)) << s;
  }
}

TEST(Grid, UsableCellSizesAreOneToTwoHundredAndTheWorldKeepsNoOther) {
  field::VectorText text;
  field::World world(text);
  for (std::uint16_t s : {1, 7, 10, 25, 100, 200}) {
    EXPECT_NO_THROW(world.setCellSize(s));
    EXPECT_EQ(world.cellSize(), s);
  }
  // The loop above ends on 200, so that is the size each refused value must leave in place.
  for (std::uint16_t s : {0, 201, 500, 65535}) {
    EXPECT_THROW(world.setCellSize(s), field::CellSizeError) << s;
    EXPECT_EQ(world.cellSize(), 200) << "the size it had stays";
  }
}

}  // namespace
