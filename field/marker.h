#pragma once
// The executor's green arrow: pure geometry from cell size, point and heading.
// It is painted on an overlay above the field and never into the field bitmap.
#include <QColor>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

#include "field/heading.h"

class QPainter;

namespace field {

// The arrow's outline, drawn for "down" from the point it stands on.
struct MarkerLengths {
  int shaftHalfWidth;
  int barbHalfWidth;
  int shaftEnd;  // from the point to the end of the shaft
  int barbs;     // from the point to the barbs
  int tip;       // from the point to the tip
};

// Each length rounded to nearest, an exact half to the even neighbour.
MarkerLengths markerLengths(std::uint16_t cellSize);

using MarkerPolygon = std::array<QPoint, 7>;

// The seven vertices for the point (x, y), each coordinate taken as its low 16 bits
// unsigned; nothing for a value outside the four headings.
std::optional<MarkerPolygon> markerPolygon(std::uint16_t cellSize, std::int32_t x, std::int32_t y,
                                           Heading heading);

// The arrow as the window shows it: the outline above wherever it is at least
// kShortestShownArrow pixels long from the shaft's start to the tip, and at smaller cells the
// outline of the smallest cell at which it is, which then reaches past the next intersection.
inline constexpr int kShortestShownArrow = 8;
std::optional<MarkerPolygon> shownMarkerPolygon(std::uint16_t cellSize, std::int32_t x,
                                                std::int32_t y, Heading heading);

// The pixels a marker can cover, for repainting only what changed.
QRect markerBounds(const MarkerPolygon& polygon);

inline const QColor kMarkerGreen{0, 128, 0};

// Filled green, no outline.
void paintMarker(QPainter& painter, const MarkerPolygon& polygon);

}  // namespace field
