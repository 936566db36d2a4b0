#pragma once
// The field at a fractional scale factor (125 %, 150 %, 175 %). Stretching the 500 x 400 bitmap
// there makes every second grid line a device pixel thicker; so the picture is drawn again at
// the device's resolution from what the bitmap is made of, the grid and the drawing record,
// with every line of one kind equally thick. At whole factors the bitmap itself is shown.
#include <QImage>
#include <QLine>
#include <cstdint>
#include <optional>

namespace field {
class World;
}

namespace app {

class ScaledFieldImage {
 public:
  explicit ScaledFieldImage(const field::World& world) : world_(world) {}

  // True when ratio needs an image of its own: it is not a whole number.
  static bool needsOwnImage(qreal ratio);
  // The field drawn for ratio (its device-pixel ratio set); kept up to date with the world,
  // adding only the segments drawn since the last call.
  const QImage& forRatio(qreal ratio);
  // Draws only the first limit segments of the drawing record (a timeline's earlier position);
  // none draws them all.
  void setSegmentLimit(std::optional<int> limit) { limit_ = limit; }

 private:
  void drawAll();
  void drawGrid();
  // One grid line, vertical or horizontal, thickness device pixels wide.
  void drawDottedLine(const QLine& line, int thickness);
  void drawSegments(int first, int end);
  int wanted() const;
  // Device pixels [start, start + thickness) of a logical line of width logicalWidth centred on
  // the logical pixel p.
  int bandStart(int p, int thickness) const;
  void fill(int left, int top, int width, int height);

  const field::World& world_;
  QImage image_;
  qreal ratio_ = 0;
  std::uint16_t cellSize_ = 0;
  std::uint64_t generation_ = 0;
  int segmentsDrawn_ = 0;
  std::optional<int> limit_;
};

}  // namespace app
