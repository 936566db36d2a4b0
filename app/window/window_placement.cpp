#include "app/window/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace app {

void placeBeside(const QWidget& anchor, QWidget& window) {
  const QRect screen = anchor.screen()->availableGeometry();
  const QSize size = window.frameGeometry().size();
  QPoint at = anchor.frameGeometry().topRight() + QPoint(8, 0);
  at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width())));
  at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height())));
  window.move(at);  // a window's position is its frame's
}

}  // namespace app
