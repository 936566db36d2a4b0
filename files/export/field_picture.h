#pragma once
// The field as lines rather than pixels: the frame, the dotted grid and the steps' segments,
// in field coordinates (the bitmap's pixel positions). The SVG and the printed page are both
// made from it, so they show the same lines as the bitmap.
#include <QLine>
#include <vector>

#include "field/world.h"

class QPainter;

namespace files {

struct FieldPicture {
  int width = field::kFieldWidth;
  int height = field::kFieldHeight;
  // A field without a cell size has had no grid drawn: then no frame and no grid either.
  bool framed = false;
  // The frame's outline runs through the outermost pixels: (0, 0) to (width - 1, height - 1).
  // Grid lines are 1 pixel wide, dotted 3 on, 3 off from their first point; only those that
  // show inside the field.
  std::vector<QLine> gridLines;
  // 3 pixels wide, solid, between neighbouring grid points, in the order they were first drawn.
  std::vector<QLine> segments;
};

// Grid dots: pixels on, then pixels off, counted from the start of each line.
inline constexpr int kGridDotRun = 3;
inline constexpr int kGridPenWidth = 1;
inline constexpr int kSegmentPenWidth = 3;

FieldPicture fieldPicture(const field::World& world);

// Paints the picture with its top left corner at the painter's origin, one unit per pixel of
// the field; the painter's transform scales it.
void paintFieldPicture(QPainter& painter, const FieldPicture& picture);

}  // namespace files
