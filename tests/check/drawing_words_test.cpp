// The drawing told in words: runs of whole cells, joined lines told as one, sets of segments
// walked into lines, and a long drawing cut short with the count of what is left.
#include "check/drawing_words.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/cp.h"

namespace {

using testing_support::utf8;

// The pen's path as grid points; each neighbouring pair is one step.
field::Drawing walk(std::initializer_list<std::initializer_list<std::pair<int, int>>> paths) {
  field::Drawing drawing;
  for (const auto& path : paths) {
    const std::pair<int, int>* last = nullptr;
    for (const auto& p : path) {
      if (last != nullptr) {
        drawing.add({last->first, last->second}, {p.first, p.second});
      }
      last = &p;
    }
  }
  return drawing;
}

TEST(DrawingWords, TellsTheDrawingAsLinesOfRuns) {
  struct Case {
    field::Drawing drawing;
    const char* words;
  };
  const Case cases[] = {
      {{}, "Ничего не нарисовано."},
      {walk({{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}}),
       "Нарисовано 5 отрезков. Линия от начала вправо на 3 клетки, потом вверх на 2."},
      {walk({{{0, 0}, {1, 0}}, {{2, 0}, {2, 1}}}),
       "Нарисовано 2 отрезка. Линия от начала вправо на 1 клетку; линия от точки 2 вправо, "
       "0 вверх — вверх на 1 клетку."},
      // Back the way it came: a segment drawn leftwards continues the line leftwards.
      {walk({{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}}}),
       "Нарисовано 6 отрезков. Линия от начала вправо на 2 клетки, потом вверх на 1, потом "
       "влево на 2, потом вниз на 1."},
      {walk({{{4, 3}, {4, 2}}}),
       "Нарисован 1 отрезок. Линия от точки 4 вправо, 2 вверх — вверх на 1 клетку."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8(check::drawingWords(c.drawing)), c.words);
  }
}

TEST(DrawingWords, ASetIsWalkedIntoStraightRunsWhateverItsOrder) {
  const std::vector<field::UnitSegment> shuffled = {
      field::unitSegment({2, 0}, {3, 0}), field::unitSegment({0, 5}, {0, 6}),
      field::unitSegment({0, 0}, {1, 0}), field::unitSegment({1, 0}, {2, 0})};
  const std::vector<check::SegmentRun> runs = check::runsOfSet(shuffled);
  ASSERT_EQ(runs.size(), 2U);
  EXPECT_EQ(runs[0], (check::SegmentRun{{0, 0}, {1, 0}, 3, false}));
  EXPECT_EQ(runs[1], (check::SegmentRun{{0, 5}, {0, 1}, 1, false}));
  // A cross: straight through the middle before any turn.
  const std::vector<check::SegmentRun> cross =
      check::runsOfSet({field::unitSegment({0, 1}, {1, 1}), field::unitSegment({1, 1}, {2, 1}),
                        field::unitSegment({1, 0}, {1, 1}), field::unitSegment({1, 1}, {1, 2})});
  ASSERT_EQ(cross.size(), 2U);
  EXPECT_EQ(cross[0].length, 2);
  EXPECT_EQ(cross[1].length, 2);
}

TEST(DrawingWords, ALongDrawingTellsHowManySegmentsAreLeft) {
  std::vector<check::SegmentRun> runs;
  for (int i = 0; i < 12; ++i) runs.push_back({{2 * i, 0}, {1, 0}, 1, false});
  const std::string words = utf8(check::runsWords(runs, 10));
  EXPECT_TRUE(words.ends_with("; и ещё 2 отрезка")) << words;
  EXPECT_EQ(utf8(check::runsWords({}, 10)), "");
}

}  // namespace
