#pragma once
// The field as lines rather than pixels: the frame, the dotted grid and the steps' segments,
// in field coordinates (the bitmap's pixel positions). The SVG and the printed page are both
// made from it, so they show the same lines as the bitmap, with the bitmap's pens (field/).
#include <QLine>
#include <vector>

#include "field/world.h"

class QPainter;

namespace files {

struct FieldLines {
  int width = field::kFieldWidth;
  int height = field::kFieldHeight;
  // A field without a cell size has had no grid drawn: then no frame and no grid either.
  bool framed = false;
  // The frame's outline runs through the outermost pixels: (0, 0) to (width - 1, height - 1).
  // Grid lines are field::kGridPenWidth wide, dotted field::kDotRun on, field::kDotRun off from
  // their first point; only those that show inside the field.
  std::vector<QLine> gridLines;
  // field::kStepPenWidth wide, solid, between neighbouring grid points, in the order they were
  // first drawn.
  std::vector<QLine> segments;
};

FieldLines fieldLines(const field::World& world);

// Paints the lines with their top left corner at the painter's origin, one unit per pixel of
// the field; the painter's transform scales them.
void paintFieldLines(QPainter& painter, const FieldLines& lines);

}  // namespace files
