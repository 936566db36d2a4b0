/*
 * Keeps a copy of the field drawn directly in device pixels, for ratios at which copying whole
 * pixels would give uneven lines. forRatio compares the stored ratio, cell size, generation and
 * segment count with the present ones, then redraws everything, adds the new segments or returns
 * the image as it is. Grid and segments alike end up as filled rectangles with rounded edges.
 */
#include "app/fieldview/scaled_field_image.h"

#include <algorithm>
#include <cmath>

#include "field/canvas.h"
#include "field/world.h"

namespace app {
namespace {

int scaled(qreal logical, qreal ratio) { return static_cast<int>(std::lround(logical * ratio)); }

}  // namespace

// 1.5 needs its own image, 2 does not; the tolerance absorbs floating-point error in the ratio.
bool ScaledFieldImage::needsOwnImage(qreal ratio) {
  return std::abs(ratio - std::round(ratio)) > 1e-6;
}

const QImage& ScaledFieldImage::forRatio(qreal ratio) {
  const field::Drawing& drawing = world_.drawing();
  // Segments are only ever painted on, so showing fewer than are already drawn takes a full
  // redraw.
  if (ratio != ratio_ || world_.cellSize() != cellSize_ || drawing.generation() != generation_ ||
      wanted() < segmentsDrawn_) {
    ratio_ = ratio;
    cellSize_ = world_.cellSize();
    generation_ = drawing.generation();
    drawAll();
  } else if (wanted() > segmentsDrawn_) {
    drawSegments(segmentsDrawn_, wanted());
  }
  return image_;
}

int ScaledFieldImage::wanted() const {
  const int all = world_.drawing().size();
  return limit_ ? std::min(*limit_, all) : all;
}

void ScaledFieldImage::drawAll() {
  const int width = world_.canvas().width();
  const int height = world_.canvas().height();
  image_ = QImage(scaled(width, ratio_), scaled(height, ratio_), QImage::Format_RGB32);
  image_.setDevicePixelRatio(ratio_);
  image_.fill(field::kPaper);
  segmentsDrawn_ = 0;
  // Without a cell size the bitmap is blank too: nothing could be drawn on it.
  if (cellSize_ == 0) return;
  drawGrid();
  drawSegments(0, wanted());
}

// Centres the band on the middle of field pixel p: p = 10, ratio 1.5 and thickness 3 give 15.75 -
// 1.5 = 14.25, so it starts at 14.
int ScaledFieldImage::bandStart(int p, int thickness) const {
  return static_cast<int>(std::lround((p + 0.5) * ratio_ - thickness / 2.0));
}

// Clipping keeps the raw row writes inside the image; an empty intersection runs no rows.
// QRect::right() is the last column inside, hence the + 1.
void ScaledFieldImage::fill(int left, int top, int width, int height) {
  const QRect r = QRect(left, top, width, height) & image_.rect();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(row + r.left(), row + r.right() + 1, field::kInk);
  }
}

void ScaledFieldImage::drawGrid() {
  const int deviceWidth = image_.width();
  const int deviceHeight = image_.height();
  // One thickness for every line of the grid's pen: the whole point of drawing the image again.
  const int t = std::max(1, scaled(field::kGridPenWidth, ratio_));
  fill(0, 0, deviceWidth, t);
  fill(0, deviceHeight - t, deviceWidth, t);
  fill(0, 0, t, deviceHeight);
  fill(deviceWidth - t, 0, t, deviceHeight);
  for (const QLine& line : world_.gridLines()) drawDottedLine(line, t);
}

// Grid lines run from edge to edge, so their dots count from 0.
void ScaledFieldImage::drawDottedLine(const QLine& line, int thickness) {
  const bool vertical = line.x1() == line.x2();
  const int length = vertical ? line.dy() : line.dx();
  const int across = bandStart(vertical ? line.x1() : line.y1(), thickness);
  for (int d = 0; d < length; d += 2 * field::kDotRun) {
    // Both ends of a dot are rounded from their field positions, so rounding errors do not add up
    // along the line.
    const int from = scaled(d, ratio_);
    const int run = scaled(std::min(d + field::kDotRun, length), ratio_) - from;
    if (vertical) {
      fill(across, from, thickness, run);
    } else {
      fill(from, across, run, thickness);
    }
  }
}

void ScaledFieldImage::drawSegments(int first, int end) {
  const std::vector<field::UnitSegment>& segments = world_.drawing().inDrawingOrder();
  const int w = std::max(field::kStepPenWidth, scaled(field::kStepPenWidth, ratio_));
  for (std::size_t i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(end); ++i) {
    const field::UnitSegment& s = segments[i];
    const QPoint a = world_.pixelPoint(QPoint(s.x1, s.y1));
    const QPoint b = world_.pixelPoint(QPoint(s.x2, s.y2));
    // Taking the smaller and larger ends makes the direction of drawing irrelevant. Both ends
    // include the full band, so segments meeting at a point cover the same square there and leave
    // no notch at a corner.
    const int left = bandStart(std::min(a.x(), b.x()), w);
    const int top = bandStart(std::min(a.y(), b.y()), w);
    const int right = bandStart(std::max(a.x(), b.x()), w) + w;
    const int bottom = bandStart(std::max(a.y(), b.y()), w) + w;
    fill(left, top, right - left, bottom - top);
  }
  segmentsDrawn_ = end;
}

}  // namespace app
