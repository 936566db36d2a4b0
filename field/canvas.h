#pragma once
// The field bitmap with the pen-position contract the commands are written against:
// MoveTo, LineTo (end pixel left out, pen moves), PenPos, Rectangle, pen width and style.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>

namespace field {

enum class PenStyle { kSolid, kDotted };

// The bitmap's two colours, and the dotted pen's pattern: 3 pixels drawn, then 3 left out,
// counted from the start of each line. Whatever draws the field again follows them.
inline constexpr QRgb kInk = 0xFF000000;
inline constexpr QRgb kPaper = 0xFFFFFFFF;
inline constexpr int kDotRun = 3;

// The pixels a solid pen penWidth wide inks along one axis from `from` to `last`, both
// included: a pixel of a wide pen is a square of its width centred on the line, so the run is
// one rectangle. Not clipped to any bitmap.
QRect axisBand(QPoint from, QPoint last, int penWidth);
// The last pixel lineTo inks on a line from `from` to `to` along one axis: the one before the
// end pixel, which is left out; `to` itself when the two are the same point.
inline QPoint lastInkedPixel(QPoint from, QPoint to) {
  // One short of the end, towards the start; never overflows, as it moves towards from.
  const auto back = [](int start, int end) {
    return end > start ? end - 1 : end < start ? end + 1 : end;
  };
  return QPoint(back(from.x(), to.x()), back(from.y(), to.y()));
}

class Canvas {
 public:
  Canvas(int width, int height);

  const QImage& image() const { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

  QPoint penPos() const { return pen_; }
  void moveTo(int x, int y);
  void lineTo(int x, int y);
  // Outline with the pen (right and bottom exclusive), inside filled white.
  void rectangle(int left, int top, int right, int bottom);

  void setPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
  void setPenStyle(PenStyle style) { penStyle_ = style; }
  int penWidth() const { return penWidth_; }
  PenStyle penStyle() const { return penStyle_; }

  // The area changed since the last call, so a window repaints only that.
  QRect takeDirty();

 private:
  void fillRun(QPoint from, QPoint to);
  void axisLine(QPoint from, QPoint to);
  void sloped(QPoint from, QPoint to);

  QImage image_;
  QPoint pen_{0, 0};
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::kSolid;
  QRect dirty_;
};

}  // namespace field
