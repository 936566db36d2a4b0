#include "app/fieldview/field_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <cmath>

namespace app {
namespace {

// The painter is clipped to the area being repainted (widget pixels); it is left scaled to
// field pixels.
void paintField(QPainter& painter, const QRect& area, const FieldSource& source, qreal ratio) {
  const qreal zoom = source.zoom;
  const qreal deviceRatio = ratio * zoom;
  if (zoom != 1) painter.scale(zoom, zoom);
  if (ScaledFieldImage::needsOwnImage(deviceRatio) && source.scaled != nullptr) {
    painter.drawImage(QPointF(0, 0), source.scaled->forRatio(deviceRatio));
    return;
  }
  // Whole device pixels per field pixel: each is copied that many times, no smoothing.
  const QRect inField =
      zoom == 1 ? area
                : QTransform::fromScale(1 / zoom, 1 / zoom).mapRect(QRectF(area)).toAlignedRect();
  painter.drawImage(inField.topLeft(), source.shown(), inField);
}

}  // namespace

FieldView::FieldView(const FieldSource& source, QWidget* parent)
    : QWidget(parent), source_(source) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FieldView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  paintField(painter, event->rect(), source_, devicePixelRatioF());
}

// Taken here, so that the press does not travel on to the window, where a press elsewhere
// clears what this one lights.
void FieldView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
  } else {
    QWidget::mousePressEvent(event);
  }
}

// Told at the release, which would otherwise close the tip the click opens.
void FieldView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  const QPointF p = event->position() / source_.zoom;
  emit pressed(QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))));
}

MarkerOverlay::MarkerOverlay(const FieldSource& source, QWidget* parent)
    : QWidget(parent), source_(source) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect MarkerOverlay::toWidget(const QRect& fieldRect) const {
  if (source_.zoom == 1) return fieldRect;
  return QTransform::fromScale(source_.zoom, source_.zoom)
      .mapRect(QRectF(fieldRect))
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}

void MarkerOverlay::show(const std::optional<field::MarkerPolygon>& polygon, const QRect& extra) {
  QRegion changed;
  if (polygon_) changed += toWidget(field::markerBounds(*polygon_));
  if (polygon) changed += toWidget(field::markerBounds(*polygon));
  if (!extra.isEmpty()) changed += toWidget(extra);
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

void MarkerOverlay::showHighlights(Highlights highlights) {
  if (highlights_.empty() && highlights.empty()) return;
  highlights_ = std::move(highlights);
  update();
}

void MarkerOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  paintField(painter, event->rect(), source_, devicePixelRatioF());
  if (!marks_.empty()) paintCheckMarks(painter);
  if (!highlights_.empty()) paintHighlights(painter);
  if (polygon_) field::paintMarker(painter, *polygon_);
  if (hasFocus()) {
    // Inside the frame, on the white margin no grid line reaches for any usable cell size.
    painter.resetTransform();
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
  for (const auto& [lines, colour] :
       {std::pair{&marks_.missing, kMissingColour}, std::pair{&marks_.extra, kExtraColour}}) {
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::SquareCap));
    for (const QLine& line : *lines) painter.drawLine(line);
  }
}

// A glow wider than the line, so the line itself still shows through it.
void MarkerOverlay::paintHighlights(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(kLineGlowColour, 9, Qt::SolidLine, Qt::RoundCap));
  for (const QLine& line : highlights_.lineSegments) painter.drawLine(line);
  if (highlights_.clicked) {
    painter.setPen(QPen(kClickedColour, 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(*highlights_.clicked);
  }
  painter.restore();
}

}  // namespace app
