#include "app/window/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace app {
namespace {

// Drawn on a 64-unit square, like the desktop entry's SVG icon.
QPixmap paintIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 6, 6);
  p.setPen(QPen(Qt::black, 1, Qt::DashLine));
  for (const int v : {17, 32, 47}) {
    p.drawLine(QLineF(v, 4, v, 60));
    p.drawLine(QLineF(4, v, 60, v));
  }
  p.setPen(QPen(Qt::black, 3.5));
  p.drawPolyline(QPolygonF({{17, 47}, {17, 32}, {32, 32}}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 128, 0));
  p.drawPolygon(QPolygonF({{34, 29}, {42, 29}, {39, 23}, {55, 32}, {39, 41}, {42, 35}, {34, 35}}));
  return pixmap;
}

}  // namespace

QIcon appIcon() {
  QIcon icon;
  // Sizes for title bars and task switchers; launchers take the desktop entry's SVG. Every size
  // is painted and handed to the window system at start-up, so none beyond these.
  for (const int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(paintIcon(size));
  return icon;
}

}  // namespace app
