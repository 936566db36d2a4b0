#pragma once
// What the steps drew, as data: the unit segments between neighbouring grid points, counted
// from the start point in cells (x to the right, y upwards, so every reachable point has
// x, y >= 0). A segment has no direction and is kept once however often it was drawn, so two
// drawings can be compared whatever the cell size and whichever way the pupil walked.
#include <QPoint>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace field {

struct UnitSegment {
  // Ordered so that (x1, y1) < (x2, y2): the same segment always has the same form.
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;

  friend bool operator==(const UnitSegment&, const UnitSegment&) = default;
  friend auto operator<=>(const UnitSegment&, const UnitSegment&) = default;
};

// from and to in grid points; returns the ordered form.
UnitSegment unitSegment(QPoint from, QPoint to);
// One number per segment of the ordered form, for sets of drawn segments.
std::uint64_t segmentKey(const UnitSegment& segment);

class Drawing {
 public:
  void add(QPoint from, QPoint to);
  void clear();

  bool empty() const { return order_.empty(); }
  int size() const { return static_cast<int>(order_.size()); }
  bool contains(const UnitSegment& segment) const;
  // In the order they were first drawn.
  const std::vector<UnitSegment>& inDrawingOrder() const { return order_; }
  // Sorted, for comparing and for stable output.
  std::vector<UnitSegment> sorted() const;
  // Counts the clears, so that a copy drawn from this record can tell a new drawing from one
  // that has only grown.
  std::uint64_t generation() const { return generation_; }

 private:
  std::unordered_set<std::uint64_t> keys_;
  std::vector<UnitSegment> order_;
  std::uint64_t generation_ = 0;
};

}  // namespace field
