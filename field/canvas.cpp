/*
 * Draws lines and rectangles into a 32-bit image from a current pen position, and gathers the
 * bounding rectangle of the changes until takeDirty() hands it over and starts afresh. lineTo()
 * sends horizontal and vertical lines to axisLine(), which clips them and fills pixel runs
 * directly, and leaves other lines to QPainter. Pen position, width and style are shared state, so
 * a line depends on the calls before it.
 */
#include "field/canvas.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace field {
namespace {

bool dotOn(int distanceFromStart) { return (distanceFromStart / kDotRun) % 2 == 0; }

}  // namespace

Canvas::Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  image_.fill(kPaper);
}

void Canvas::moveTo(int x, int y) { pen_ = QPoint(x, y); }

void Canvas::lineTo(int x, int y) {
  const QPoint to(x, y);
  if (pen_.x() == x || pen_.y() == y) {
    axisLine(pen_, to);
  } else {
    sloped(pen_, to);
  }
  pen_ = to;
}

QRect axisBand(QPoint from, QPoint last, int penWidth) {
  // The band is penWidth pixels thick, and integer division puts the spare pixel of an even width
  // to the right or below: width 3 gives -1 to 1, width 4 gives -1 to 2.
  const int lo = -(penWidth - 1) / 2;
  const int hi = penWidth / 2;
  return QRect(QPoint(std::min(from.x(), last.x()) + lo, std::min(from.y(), last.y()) + lo),
               QPoint(std::max(from.x(), last.x()) + hi, std::max(from.y(), last.y()) + hi));
}

void Canvas::fillRun(QPoint from, QPoint to) {
  const QRect band = axisBand(from, to, penWidth_);
  const QRect clipped = band & image_.rect();
  if (clipped.isEmpty()) return;
  for (int py = clipped.top(); py <= clipped.bottom(); ++py) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(py));
    std::fill(row + clipped.left(), row + clipped.right() + 1, kInk);
  }
  dirty_ |= clipped;
}

// Horizontal and vertical lines: the only kind the executor and the grid draw.
// Only the part that can touch the bitmap is walked, so far-away pens cost nothing.
void Canvas::axisLine(QPoint from, QPoint to) {
  const bool horizontal = from.y() == to.y();
  const long long start = horizontal ? from.x() : from.y();
  const long long end = horizontal ? to.x() : to.y();
  if (start == end) return;
  const int dir = end > start ? 1 : -1;
  const int margin = penWidth_;
  const long long limit = (horizontal ? image_.width() : image_.height()) + margin;
  // Walk from start to the last inked pixel, clipped to [-margin, limit].
  const QPoint lastPixel = lastInkedPixel(from, to);
  long long first = start;
  long long last = horizontal ? lastPixel.x() : lastPixel.y();
  if (dir > 0) {
    first = std::max(first, -static_cast<long long>(margin));
    last = std::min(last, limit);
  } else {
    first = std::min(first, limit);
    last = std::max(last, -static_cast<long long>(margin));
  }
  // The line lies wholly off the bitmap. With an image 100 wide and a pen of 1, a line going right
  // from x = 200 has first = 200 and last = 101, so nothing is drawn. Past this check the dotted
  // loop is sure to reach last.
  if ((last - first) * dir < 0) return;
  auto at = [&](long long p) {
    return horizontal ? QPoint(static_cast<int>(p), from.y())
                      : QPoint(from.x(), static_cast<int>(p));
  };
  if (penStyle_ == PenStyle::kSolid) {
    fillRun(at(first), at(last));
    return;
  }
  // Dotted: one run per stretch of pixels that are on.
  long long runStart = 0;
  bool inRun = false;
  for (long long p = first;; p += dir) {
    // Measured from the unclipped start, so clipping does not shift the dots.
    const bool on = dotOn(static_cast<int>((p - start) * dir));
    if (on && !inRun) runStart = p;
    if (!on && inRun) fillRun(at(runStart), at(p - dir));
    inRun = on;
    if (p == last) break;
  }
  // The loop closes a run only on meeting an off pixel; a run still on at last is closed here.
  if (inRun) fillRun(at(runStart), at(last));
}

// Never drawn by the program itself; kept correct rather than fast.
void Canvas::sloped(QPoint from, QPoint to) {
  QPainter painter(&image_);
  QPen pen(QColor(kInk), penWidth_, penStyle_ == PenStyle::kSolid ? Qt::SolidLine : Qt::DotLine);
  painter.setPen(pen);
  painter.drawLine(from, to);
  // The touched pixels are not worked out here, so the whole image counts as changed.
  dirty_ = image_.rect();
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
  // right and bottom are exclusive: left 0 and right 10 cover pixels 0 to 9.
  const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & image_.rect();
  if (area.isEmpty()) return;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(row + area.left(), row + area.right() + 1, kPaper);
  }
  // The border is drawn with the ordinary pen calls, always solid, so the caller's position and
  // style are put back afterwards.
  const QPoint saved = pen_;
  const PenStyle savedStyle = penStyle_;
  penStyle_ = PenStyle::kSolid;
  moveTo(left, top);
  lineTo(right - 1, top);
  lineTo(right - 1, bottom - 1);
  lineTo(left, bottom - 1);
  lineTo(left, top);
  penStyle_ = savedStyle;
  pen_ = saved;
  dirty_ |= area;
}

QRect Canvas::takeDirty() {
  const QRect d = dirty_;
  dirty_ = QRect();
  return d;
}

}  // namespace field
