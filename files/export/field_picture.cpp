#include "files/export/field_picture.h"

#include <QPainter>
#include <QPen>

namespace files {

// The same lines World::drawGrid draws, less the last ones, which fall just outside the field.
FieldPicture fieldPicture(const field::World& world) {
  FieldPicture picture;
  picture.width = world.canvas().width();
  picture.height = world.canvas().height();
  const int s = world.cellSize();
  picture.framed = s != 0;
  if (picture.framed) {
    for (int x = s; x < picture.width; x += s)
      picture.gridLines.emplace_back(x, 0, x, picture.height);
    for (int y = s; y < picture.height; y += s)
      picture.gridLines.emplace_back(0, y, picture.width, y);
  }
  for (const field::UnitSegment& u : world.drawing().inDrawingOrder()) {
    picture.segments.emplace_back(world.pixelPoint(QPoint(u.x1, u.y1)),
                                  world.pixelPoint(QPoint(u.x2, u.y2)));
  }
  return picture;
}

// Pixel (x, y) of the bitmap is the unit square from (x, y) to (x + 1, y + 1), so the lines
// run half a unit in, through the pixels' centres; the dash pattern starts half a unit early
// for the same reason, so that a line's first dot covers its first three pixels.
void paintFieldPicture(QPainter& painter, const FieldPicture& picture) {
  painter.save();
  painter.translate(0.5, 0.5);
  painter.setBrush(Qt::NoBrush);
  if (picture.framed) {
    painter.setPen(QPen(Qt::black, kGridPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(0, 0, picture.width - 1, picture.height - 1));
    QPen dotted(Qt::black, kGridPenWidth, Qt::CustomDashLine, Qt::FlatCap);
    dotted.setDashPattern({kGridDotRun, kGridDotRun});
    dotted.setDashOffset(0.5);
    painter.setPen(dotted);
    for (const QLine& line : picture.gridLines) painter.drawLine(line);
  }
  painter.setPen(QPen(Qt::black, kSegmentPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  for (const QLine& line : picture.segments) painter.drawLine(line);
  painter.restore();
}

}  // namespace files
