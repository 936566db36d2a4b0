#include "app/field_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace app {

FieldView::FieldView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect r = event->rect();
  painter.drawImage(r.topLeft(), image_, r);
}

MarkerOverlay::MarkerOverlay(const QImage& field, QWidget* parent)
    : QWidget(parent), field_(field) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void MarkerOverlay::show(const std::optional<field::MarkerPolygon>& polygon, const QRect& extra) {
  QRegion changed;
  if (polygon_) changed += field::markerBounds(*polygon_);
  if (polygon) changed += field::markerBounds(*polygon);
  if (!extra.isEmpty()) changed += extra;
  if (!marks_.empty()) {
    marks_ = {};
    changed += rect();
  }
  polygon_ = polygon;
  changed &= rect();
  if (!changed.isEmpty()) repaint(changed);
}

void MarkerOverlay::showCheckMarks(CheckMarks marks) {
  marks_ = std::move(marks);
  repaint();
}

void MarkerOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect r = event->rect();
  painter.drawImage(r.topLeft(), field_, r);
  if (!marks_.empty()) paintCheckMarks(painter);
  if (polygon_) field::paintMarker(painter, *polygon_);
}

// As wide as a step's line, so an extra segment is covered along its whole length.
void MarkerOverlay::paintCheckMarks(QPainter& painter) const {
  for (const auto& [lines, colour] :
       {std::pair{&marks_.missing, kMissingColour}, std::pair{&marks_.extra, kExtraColour}}) {
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::SquareCap));
    for (const QLine& line : *lines) painter.drawLine(line);
  }
}

}  // namespace app
