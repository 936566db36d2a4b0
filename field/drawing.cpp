#include "field/drawing.h"

#include <algorithm>
#include <utility>

namespace field {

UnitSegment unitSegment(QPoint from, QPoint to) {
  if (std::make_pair(to.x(), to.y()) < std::make_pair(from.x(), from.y())) std::swap(from, to);
  return UnitSegment{from.x(), from.y(), to.x(), to.y()};
}

// Grid coordinates stay far below 2^15 on a 500 x 400 field; 16 bits each, offset so that a
// negative value (a pen placed off the grid by hand) still gets a key of its own.
std::uint64_t segmentKey(const UnitSegment& s) {
  auto part = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v)); };
  return part(s.x1) << 48 | part(s.y1) << 32 | part(s.x2) << 16 | part(s.y2);
}

void Drawing::add(QPoint from, QPoint to) {
  const UnitSegment segment = unitSegment(from, to);
  if (keys_.insert(segmentKey(segment)).second) order_.push_back(segment);
}

void Drawing::clear() {
  keys_.clear();
  order_.clear();
  ++generation_;
}

bool Drawing::contains(const UnitSegment& segment) const {
  const UnitSegment ordered = unitSegment({segment.x1, segment.y1}, {segment.x2, segment.y2});
  return keys_.count(segmentKey(ordered)) != 0;
}

std::vector<UnitSegment> Drawing::sorted() const {
  std::vector<UnitSegment> result = order_;
  std::sort(result.begin(), result.end());
  return result;
}

}  // namespace field
