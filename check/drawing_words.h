#pragma once
// A drawing told in words, for a pupil who cannot see it: the segments joined into runs, each a
// straight line of whole cells, and the runs that follow on from each other told as one line
// ("линия от начала вправо на 3 клетки, потом вверх на 2").
#include <QPoint>
#include <cstddef>
#include <string>
#include <vector>

#include "field/drawing.h"

namespace check {

// One straight run of length cells from from (in cells from the start point, y upwards) in
// the direction (dx, dy), a unit vector; joined says it begins where the run before it ended.
struct SegmentRun {
  QPoint from;
  QPoint direction;
  int length = 0;
  bool joined = false;

  friend bool operator==(const SegmentRun&, const SegmentRun&) = default;
};

// The runs of segments in the order given: a segment that begins where the last one ended
// continues its line, one in the same direction lengthens its run.
std::vector<SegmentRun> runsInOrder(const std::vector<field::UnitSegment>& segments);
// The runs of a set of segments with no order of their own (a verdict's missing ones): they
// are walked into lines first, straight on wherever the set allows.
std::vector<SegmentRun> runsOfSet(std::vector<field::UnitSegment> segments);

// The runs told as lines, Windows-1251; at most maxRuns runs, then how many segments are left
// untold.
std::string runsWords(const std::vector<SegmentRun>& runs, std::size_t maxRuns);
// "Что нарисовано": the count of segments and the drawing in the order it was drawn.
std::string drawingWords(const field::Drawing& drawing);

}  // namespace check
