#pragma once
// Where the program's windows open and how large they may grow: never larger than the screen's
// free area (the desktop's panels left out), never off it, where a pupil could not reach them.
// The main window's companions open beside it where the screen has room, otherwise over its
// right edge.
#include <QRect>
#include <QSize>
#include <functional>

class QScrollArea;
class QWidget;

namespace app {

// The free area of the screen the window stands on (its centre's), in the window's pixels.
QRect availableArea(const QWidget& window);

// What the window's frame adds to its client size: the title bar and the borders. Before the
// window is shown the platform has not said, and a usual frame is assumed, so that a window
// placed before it is shown still fits once it has one.
QSize frameExtent(const QWidget& window);

// The largest scale from 1 up to wanted at which frameSizeAt(scale) fits into room, to a
// hundredth; 1 when not even 1 fits (the window then scrolls).
qreal largestFittingScale(qreal wanted, const std::function<QSize(qreal)>& frameSizeAt, QSize room);

// Moves window (its frame) as near to wanted as keeps it inside area; a frame larger than
// area keeps its top left corner in it.
void placeInside(QWidget& window, QPoint wanted, const QRect& area);

// Scrolls area so that as much of mustShow (in its widget's pixels) is in view as the view has
// room for, its top left corner first.
void scrollIntoView(QScrollArea& area, const QRect& mustShow);

// Moves window, shown already so that its frame counts, beside anchor's right edge.
void placeBeside(const QWidget& anchor, QWidget& window);

}  // namespace app
