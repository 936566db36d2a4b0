#include "files/export/field_lines.h"

#include <QPainter>
#include <QPen>

namespace files {

FieldLines fieldLines(const field::World& world) {
  FieldLines lines;
  lines.width = world.canvas().width();
  lines.height = world.canvas().height();
  lines.framed = world.cellSize() != 0;
  lines.gridLines = world.gridLines();
  for (const field::UnitSegment& u : world.drawing().inDrawingOrder()) {
    lines.segments.emplace_back(world.pixelPoint(QPoint(u.x1, u.y1)),
                                world.pixelPoint(QPoint(u.x2, u.y2)));
  }
  return lines;
}

// Pixel (x, y) of the bitmap is the unit square from (x, y) to (x + 1, y + 1), so the lines
// run half a unit in, through the pixels' centres; the dash pattern starts half a unit early
// for the same reason, so that a line's first dot covers its first three pixels.
void paintFieldLines(QPainter& painter, const FieldLines& lines) {
  const QColor ink(field::kInk);
  painter.save();
  painter.translate(0.5, 0.5);
  painter.setBrush(Qt::NoBrush);
  if (lines.framed) {
    painter.setPen(QPen(ink, field::kGridPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(0, 0, lines.width - 1, lines.height - 1));
    QPen dotted(ink, field::kGridPenWidth, Qt::CustomDashLine, Qt::FlatCap);
    dotted.setDashPattern({field::kDotRun, field::kDotRun});
    dotted.setDashOffset(0.5);
    painter.setPen(dotted);
    for (const QLine& line : lines.gridLines) painter.drawLine(line);
  }
  painter.setPen(QPen(ink, field::kStepPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  for (const QLine& line : lines.segments) painter.drawLine(line);
  painter.restore();
}

}  // namespace files
