#pragma once
// Two drawings compared as sets of unit segments: what the reference has and the drawing
// lacks, and what the drawing has beyond the reference. Cell size, direction and segments
// drawn twice make no difference, as the drawings already leave them out.
#include <vector>

#include "field/drawing.h"

namespace check {

struct DrawingDiff {
  std::vector<field::UnitSegment> missing;  // in the reference only; sorted
  std::vector<field::UnitSegment> extra;    // in the drawing only; sorted

  bool same() const { return missing.empty() && extra.empty(); }
};

DrawingDiff compareDrawings(const field::Drawing& drawn, const field::Drawing& reference);

}  // namespace check
