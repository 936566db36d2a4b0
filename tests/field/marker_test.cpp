/*
 * Checks the arrow's geometry in two layers: markerLengths turns a cell size into rounded lengths,
 * and markerPolygon lays them out around a point for a heading. shownMarkerPolygon is then held
 * against markerPolygon, from which it may differ only where the outline is too short. The tests
 * rely on the vertex order: 0 is at the shaft's start and 3 is the tip.
 */
#include "field/marker.h"

#include <gtest/gtest.h>

namespace {

using field::Heading;
using field::markerLengths;
using field::markerPolygon;
using field::MarkerPolygon;

TEST(Marker, LengthsRoundHalfToEven) {
  struct Row {
    std::uint16_t c;
    int s, h, k, m, t;
  };
  // The tips are three quarters of the cell: 50 gives 37.5 and so 38, while 6 gives 4.5 and so 4,
  // where rounding halves up would give 5.
  const Row rows[] = {{10, 1, 2, 4, 3, 8},     {20, 1, 4, 8, 5, 15},     {25, 2, 5, 10, 7, 19},
                      {50, 3, 10, 20, 13, 38}, {100, 7, 20, 40, 27, 75}, {6, 0, 1, 2, 2, 4}};
  for (const Row& r : rows) {
    const auto l = markerLengths(r.c);
    EXPECT_EQ((std::array{l.shaftHalfWidth, l.barbHalfWidth, l.shaftEnd, l.barbs, l.tip}),
              (std::array{r.s, r.h, r.k, r.m, r.t}))
        << r.c;
  }
}

TEST(Marker, WorkedExampleVertices) {
  const MarkerPolygon right{QPoint{28, 373}, {35, 373}, {32, 370}, {44, 375},
                            {32, 380},       {35, 377}, {28, 377}};
  // Down swaps the two offsets of each vertex of the right arrow: (28, 373) is 3 ahead and 2
  // above, so (23, 378) is 2 to the left and 3 below.
  const MarkerPolygon down{QPoint{23, 378}, {23, 385}, {20, 382}, {25, 394},
                           {30, 382},       {27, 385}, {27, 378}};
  EXPECT_EQ(markerPolygon(25, 25, 375, Heading::kRight), right);
  EXPECT_EQ(markerPolygon(25, 25, 375, Heading::kDown), down);
}

TEST(Marker, HeadingsTurnTheSameShapeAndOthersDrawNothing) {
  const auto up = markerPolygon(25, 100, 100, Heading::kUp);
  const auto left = markerPolygon(25, 100, 100, Heading::kLeft);
  ASSERT_TRUE(up && left);
  EXPECT_EQ((*up)[0], QPoint(98, 97));
  EXPECT_EQ((*up)[3], QPoint(100, 81));
  EXPECT_EQ((*left)[0], QPoint(97, 98));
  EXPECT_EQ((*left)[3], QPoint(81, 100));
  EXPECT_FALSE(markerPolygon(25, 100, 100, static_cast<Heading>(0)));
  EXPECT_FALSE(markerPolygon(25, 100, 100, static_cast<Heading>(5)));
}

TEST(Marker, CoordinatesAreTakenAsTheirLow16Bits) {
  // -1 becomes 65535, and 65546 becomes 10.
  EXPECT_EQ(markerPolygon(25, -1, 65536 + 10, Heading::kRight),
            markerPolygon(25, 65535, 10, Heading::kRight));
}

// Shaft start to tip along the heading, and across the barbs.
int lengthOf(const field::MarkerPolygon& p) { return p[3].x() - p[0].x(); }

TEST(Marker, TheShownArrowIsNeverShorterThanEightPixelsAndElsewhereIsTheOutline) {
  for (int cell = 1; cell <= 400; ++cell) {
    SCOPED_TRACE(cell);
    const auto c = static_cast<std::uint16_t>(cell);
    const auto outline = markerPolygon(c, 100, 100, Heading::kRight);
    const auto shown = field::shownMarkerPolygon(c, 100, 100, Heading::kRight);
    ASSERT_TRUE(outline && shown);
    EXPECT_GE(lengthOf(*shown), field::kShortestShownArrow);
    if (lengthOf(*outline) >= field::kShortestShownArrow) {
      EXPECT_EQ(shown, outline);
    }
  }
  // At the smallest listed cell, where the outline is 5 pixels long, the cell of 15's arrow.
  EXPECT_EQ(lengthOf(*markerPolygon(10, 10, 390, Heading::kRight)), 5);
  // For cell 15 the tip is at 11, from 11.25, and the shaft starts at 3, which gives just 8
  // pixels.
  EXPECT_EQ(field::shownMarkerPolygon(10, 10, 390, Heading::kUp),
            markerPolygon(15, 10, 390, Heading::kUp));
  EXPECT_EQ(field::shownMarkerPolygon(20, 20, 380, Heading::kUp),
            markerPolygon(20, 20, 380, Heading::kUp));
}

}  // namespace
