// The executor's rules as the field states them for everyone who retells a run: where a step
// ends, a turn, the pixels a step inks, a grid point and a segment's key. Pens off the
// field's start side (negative grid points) are included: a pen put there by hand must still
// map somewhere stable and distinct.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "field/world.h"

namespace {

using field::Heading;

TEST(StepRules, AStepEndsOneCellAheadInEachHeading) {
  struct Row {
    QPoint pen;
    Heading heading;
    std::uint16_t cell;
    QPoint end;
  };
  const Row rows[] = {
      {{25, 375}, Heading::kRight, 25, {50, 375}}, {{25, 375}, Heading::kUp, 25, {25, 350}},
      {{50, 350}, Heading::kLeft, 25, {25, 350}},  {{50, 350}, Heading::kDown, 25, {50, 375}},
      {{-10, 420}, Heading::kLeft, 7, {-17, 420}}, {{-10, 420}, Heading::kDown, 7, {-10, 427}},
      {{0, 0}, Heading::kUp, 200, {0, -200}},      {{0, 0}, Heading::kRight, 1, {1, 0}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(field::pointAhead(r.pen, r.heading, r.cell), r.end)
        << r.pen.x() << "," << r.pen.y() << " heading " << static_cast<int>(r.heading);
  }
}

TEST(StepRules, ATurnGoesDownRightUpLeftAndDownAgainAsTheFieldTurns) {
  field::VectorText text;
  field::World world(text);
  const Heading order[] = {Heading::kDown, Heading::kRight, Heading::kUp, Heading::kLeft,
                           Heading::kDown};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(field::turnedFrom(order[i]), order[i + 1]);
    world.setHeading(order[i]);
    world.turn();
    EXPECT_EQ(world.heading(), field::turnedFrom(order[i]));
  }
}

// Grid points are floored: a pixel left of or below the start point belongs to the cell
// before it, so the cells either side of the start point never share a number.
TEST(StepRules, AGridPointIsFlooredAlsoOffTheStartSide) {
  struct Row {
    QPoint pixel;
    std::uint16_t cell;
    QPoint grid;
  };
  const QPoint start(25, 375);
  const Row rows[] = {
      {{25, 375}, 25, {0, 0}},   {{50, 350}, 25, {1, 1}},  {{49, 351}, 25, {0, 0}},
      {{24, 376}, 25, {-1, -1}}, {{0, 400}, 25, {-1, -1}}, {{-25, 375}, 25, {-2, 0}},
      {{-26, 375}, 25, {-3, 0}}, {{25, 401}, 25, {0, -2}}, {{475, 25}, 25, {18, 14}},
      {{10, 10}, 0, {0, 0}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(field::gridPointOf(r.pixel, start, r.cell), r.grid)
        << r.pixel.x() << "," << r.pixel.y() << " cell " << r.cell;
  }
  // The world's own grid points are these.
  field::VectorText text;
  field::World world(text);
  world.setCellSize(25);
  for (const Row& r : rows) {
    if (r.cell == 25) {
      EXPECT_EQ(world.gridPoint(r.pixel), r.grid);
    }
  }
}

TEST(StepRules, ASegmentHasOneKeyWhicheverWayItIsWalkedAndNoOtherSegmentShares) {
  const std::tuple<QPoint, QPoint> segments[] = {
      {{0, 0}, {1, 0}},     {{-1, 0}, {0, 0}},    {{0, 0}, {0, 1}},    {{0, -1}, {0, 0}},
      {{-2, -3}, {-2, -2}}, {{17, 14}, {18, 14}}, {{-1, -1}, {0, -1}}, {{0, 1}, {1, 1}},
  };
  std::set<std::uint64_t> keys;
  for (const auto& [a, b] : segments) {
    const std::uint64_t key = field::segmentKey(field::unitSegment(a, b));
    EXPECT_EQ(key, field::segmentKey(field::unitSegment(b, a)));
    keys.insert(key);
  }
  EXPECT_EQ(keys.size(), std::size(segments));
}

// What a step inks is what the field's canvas inks for it with the step's pen, pixel for
// pixel, on the field and at its borders, where part of the band falls off the bitmap.
TEST(StepRules, AStepInksExactlyItsBandUpToTheEndPixel) {
  struct Row {
    QPoint pen;
    Heading heading;
    std::uint16_t cell;
  };
  const Row rows[] = {
      {{25, 375}, Heading::kRight, 25}, {{50, 375}, Heading::kLeft, 25},
      {{25, 375}, Heading::kUp, 25},    {{25, 350}, Heading::kDown, 25},
      {{0, 0}, Heading::kRight, 10},    {{499, 399}, Heading::kUp, 1},
      {{1, 200}, Heading::kLeft, 30},   {{480, -1}, Heading::kRight, 50},
      {{250, 410}, Heading::kUp, 12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.pen.x()) + "," + std::to_string(r.pen.y()) + " heading " +
                 std::to_string(static_cast<int>(r.heading)));
    field::Canvas canvas(field::kFieldWidth, field::kFieldHeight);
    canvas.setPenWidth(field::kStepPenWidth);
    const QPoint to = field::pointAhead(r.pen, r.heading, r.cell);
    canvas.moveTo(r.pen.x(), r.pen.y());
    canvas.lineTo(to.x(), to.y());
    const QRect ink = field::stepInk(r.pen, to);
    int inked = 0;
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        const bool black = canvas.image().pixel(x, y) == field::kInk;
        inked += black ? 1 : 0;
        ASSERT_EQ(black, ink.contains(x, y)) << "pixel " << x << "," << y;
      }
    }
    EXPECT_GT(inked, 0);
  }
}

TEST(StepRules, ALineLeavesItsEndPixelOut) {
  const std::tuple<QPoint, QPoint, QPoint> rows[] = {
      {{0, 0}, {5, 0}, {4, 0}},    {{5, 0}, {0, 0}, {1, 0}}, {{3, -4}, {3, -9}, {3, -8}},
      {{-3, 4}, {-3, 9}, {-3, 8}}, {{7, 7}, {7, 7}, {7, 7}},
  };
  for (const auto& [from, to, last] : rows) {
    EXPECT_EQ(field::lastInkedPixel(from, to), last) << to.x() << "," << to.y();
  }
  // A thin line's run stops there.
  field::Canvas canvas(10, 10);
  canvas.moveTo(1, 2);
  canvas.lineTo(6, 2);
  EXPECT_EQ(canvas.image().pixel(5, 2), field::kInk);
  EXPECT_EQ(canvas.image().pixel(6, 2), field::kPaper);
}

}  // namespace
