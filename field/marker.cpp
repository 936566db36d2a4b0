#include "field/marker.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace field {
namespace {

// std::nearbyint under the default rounding mode sends an exact half to the even neighbour.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

MarkerLengths markerLengths(std::uint16_t cellSize) {
  const double c = cellSize;
  // For cellSize 30 this gives 2, 6, 12, 8 and 22, as 22.5 goes to the even 22. The barbs (8) lie
  // nearer the point than the shaft's end (12), so they sweep back.
  return MarkerLengths{
      roundHalfEven(c / 15),     roundHalfEven(c / 5),     roundHalfEven(c / 5 * 2),
      roundHalfEven(c / 15 * 4), roundHalfEven(c - c / 4),
  };
}

std::optional<MarkerPolygon> markerPolygon(std::uint16_t cellSize, std::int32_t x, std::int32_t y,
                                           Heading heading) {
  const int px = static_cast<std::uint16_t>(x);
  const int py = static_cast<std::uint16_t>(y);
  const MarkerLengths l = markerLengths(cellSize);
  // Written for "down"; the other headings are the same outline turned.
  // along = distance ahead of the point, across = offset to the side.
  auto at = [&](int across, int along) -> QPoint {
    switch (heading) {
      case Heading::kDown: return {px + across, py + along};
      case Heading::kRight: return {px + along, py + across};
      case Heading::kUp: return {px + across, py - along};
      // Stands for left alone: other values return below before at is first called.
      default: return {px - along, py + across};
    }
  };
  if (heading < Heading::kDown || heading > Heading::kLeft) return std::nullopt;
  return MarkerPolygon{at(-l.shaftHalfWidth, 3),      at(-l.shaftHalfWidth, l.shaftEnd),
                       at(-l.barbHalfWidth, l.barbs), at(0, l.tip),
                       at(l.barbHalfWidth, l.barbs),  at(l.shaftHalfWidth, l.shaftEnd),
                       at(l.shaftHalfWidth, 3)};
}

std::optional<MarkerPolygon> shownMarkerPolygon(std::uint16_t cellSize, std::int32_t x,
                                                std::int32_t y, Heading heading) {
  // The shaft starts 3 pixels ahead of the point whatever the cell size.
  std::uint16_t shown = cellSize;
  while (markerLengths(shown).tip - 3 < kShortestShownArrow) ++shown;
  return markerPolygon(shown, x, y, heading);
}

QRect markerBounds(const MarkerPolygon& polygon) {
  QRect r(polygon[0], polygon[0]);
  // QRect(p, p) covers one pixel, so the union includes the rightmost and lowest vertices
  // themselves.
  for (const QPoint& p : polygon) r |= QRect(p, p);
  return r.adjusted(-1, -1, 1, 1);
}

void paintMarker(QPainter& painter, const MarkerPolygon& polygon) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kMarkerGreen);
  painter.drawPolygon(polygon.data(), static_cast<int>(polygon.size()), Qt::OddEvenFill);
  painter.restore();
}

}  // namespace field
