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
  polygon_ = polygon;
  changed &= rect();
  if (!changed.isEmpty()) repaint(changed);
}

void MarkerOverlay::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect r = event->rect();
  painter.drawImage(r.topLeft(), field_, r);
  if (polygon_) field::paintMarker(painter, *polygon_);
}

}  // namespace app
