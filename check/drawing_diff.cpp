/*
 * One filter run in both directions gives both lists: swapping its arguments turns the missing
 * segments into the extra ones.
 */
#include "check/drawing_diff.h"

#include <algorithm>

namespace check {
namespace {

std::vector<field::UnitSegment> notIn(const field::Drawing& from, const field::Drawing& other) {
  std::vector<field::UnitSegment> result;
  for (const field::UnitSegment& s : from.inDrawingOrder()) {
    if (!other.contains(s)) result.push_back(s);
  }
  // Sorted so the lists don't depend on drawing order.
  std::sort(result.begin(), result.end());
  return result;
}

}  // namespace

DrawingDiff compareDrawings(const field::Drawing& drawn, const field::Drawing& reference) {
  return {notIn(reference, drawn), notIn(drawn, reference)};
}

}  // namespace check
