/*
 * Paints the field and, in the overlay, the check marks, marker and focus frame on top of it. Both
 * widgets keep references to a bitmap and scaled image owned elsewhere, which must outlive them.
 * MarkerOverlay::show and showCheckMarks store the new state first and then repaint synchronously,
 * since paintEvent reads that state.
 */
#include "app/field_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace app {
namespace {

// The painter is clipped to the area being repainted.
void paintField(QPainter& painter, const QRect& area, const QImage& bitmap,
                ScaledFieldImage& scaled, qreal ratio) {
  // The scaled image is drawn whole from the corner and the clip trims it; the plain bitmap is
  // copied only where needed, from and to the same coordinates.
  if (ScaledFieldImage::needsOwnImage(ratio)) {
    painter.drawImage(QPointF(0, 0), scaled.forRatio(ratio));
  } else {
    painter.drawImage(area.topLeft(), bitmap, area);
  }
}

}  // namespace

FieldView::FieldView(const QImage& image, ScaledFieldImage& scaled, QWidget* parent)
    : QWidget(parent), image_(image), scaled_(scaled) {
  // Qt no longer clears the background, so paintEvent must cover the whole exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  paintField(painter, event->rect(), image_, scaled_, devicePixelRatioF());
}

MarkerOverlay::MarkerOverlay(const QImage& field, ScaledFieldImage& scaled, QWidget* parent)
    : QWidget(parent), field_(field), scaled_(scaled) {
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
    // Marks may lie anywhere on the field, so wiping them takes the whole widget.
    changed += rect();
  }
  polygon_ = polygon;
  // Bounds reaching past the widget are cut off; if nothing is left, no repaint happens.
  changed &= rect();
  if (!changed.isEmpty()) repaint(changed);
}

void MarkerOverlay::showCheckMarks(CheckMarks marks) {
  marks_ = std::move(marks);
  // Also wipes earlier marks, as the field is painted first.
  repaint();
}

void MarkerOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  paintField(painter, event->rect(), field_, scaled_, devicePixelRatioF());
  if (!marks_.empty()) paintCheckMarks(painter);
  if (polygon_) field::paintMarker(painter, *polygon_);
  if (hasFocus()) {
    // Inside the frame, on the white margin no grid line reaches for any usable cell size.
    painter.setPen(QPen(QColor(0, 90, 200), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(3, 3, -3, -3));
  }
}

void MarkerOverlay::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void MarkerOverlay::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// As wide as a step's line, so an extra segment is covered along its whole length.
void MarkerOverlay::paintCheckMarks(QPainter& painter) const {
  // Extra segments come second, so they lie on top where the two kinds touch.
  for (const auto& [lines, colour] :
       {std::pair{&marks_.missing, kMissingColour}, std::pair{&marks_.extra, kExtraColour}}) {
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::SquareCap));
    for (const QLine& line : *lines) painter.drawLine(line);
  }
}

}  // namespace app
