/*
 * Works out where windows go and how large they may be, using the screen's free area and the
 * window's frame. The placing functions share one clamp per axis, in which the top left corner
 * wins when there is too little room. Sizes include the frame, since move() positions a top-level
 * window by its frame.
 */
#include "app/window/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace app {
namespace {

// The position that keeps [at, at + length) inside [first, first + room), the start first.
int clampInto(int at, int length, int first, int room) {
  // With room 0 to 1000, a length of 300 wanted at 900 moves to 700; a length of 1200 gives -200,
  // which max lifts to 0.
  return std::max(first, std::min(at, first + room - length));
}

}  // namespace

QRect availableArea(const QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
  // No screen is found when the window's centre lies off them all.
  if (screen == nullptr) screen = window.screen();
  return screen->availableGeometry();
}

QSize frameExtent(const QWidget& window) {
  if (window.isVisible()) return window.frameGeometry().size() - window.geometry().size();
  const QStyle* style = window.style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  return {2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border};
}

qreal largestFittingScale(qreal wanted, const std::function<QSize(qreal)>& frameSizeAt,
                          QSize room) {
  const auto fits = [&](qreal scale) {
    const QSize size = frameSizeAt(scale);
    return size.width() <= room.width() && size.height() <= room.height();
  };
  if (wanted <= 1 || fits(wanted)) return std::max<qreal>(wanted, 1);
  // Hundredths, so that the field's scale stays a short number whatever the screen.
  int fitting = 100;
  int tooLarge = qRound(wanted * 100);
  // tooLarge is known not to fit and 100 is never tested. If 1.37 is the limit and 2 is wanted,
  // this tries 150, 125, 137, 143, 140 and 138, then returns 1.37. It relies on sizes growing with
  // the scale.
  while (tooLarge - fitting > 1) {
    const int middle = (fitting + tooLarge) / 2;
    (fits(middle / 100.0) ? fitting : tooLarge) = middle;
  }
  return fitting / 100.0;
}

void placeInside(QWidget& window, QPoint wanted, const QRect& area) {
  const QSize frame =
      window.isVisible() ? window.frameGeometry().size() : window.size() + frameExtent(window);
  window.move(clampInto(wanted.x(), frame.width(), area.left(), area.width()),
              clampInto(wanted.y(), frame.height(), area.top(), area.height()));
}

void scrollIntoView(QScrollArea& area, const QRect& mustShow) {
  const QSize view = area.viewport()->size();
  QScrollBar* across = area.horizontalScrollBar();
  QScrollBar* down = area.verticalScrollBar();
  // The right or bottom edge into view, then the left or top edge, which wins.
  const auto scrollFor = [](int first, int length, int viewLength) {
    // In a view of 400, a span of 100 at 500 scrolls to 200; a span of 600 there scrolls to 500,
    // its start.
    return std::min(first, std::max(0, first + length - viewLength));
  };
  across->setValue(scrollFor(mustShow.left(), mustShow.width(), view.width()));
  down->setValue(scrollFor(mustShow.top(), mustShow.height(), view.height()));
}

void placeBeside(const QWidget& anchor, QWidget& window) {
  const QRect screen = availableArea(anchor);
  const QSize size = window.frameGeometry().size();
  // topRight() is the frame's last pixel column, so 8 leaves a gap of 7 pixels.
  const QPoint at = anchor.frameGeometry().topRight() + QPoint(8, 0);
  window.move(clampInto(at.x(), size.width(), screen.left(), screen.width()),
              clampInto(at.y(), size.height(), screen.top(), screen.height()));
}

}  // namespace app
