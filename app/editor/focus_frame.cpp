#include "app/editor/focus_frame.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace app {
namespace {

constexpr int kFrameWidth = 2;

// Lets the control paint itself, then paints the frame over it. The frame lies on the
// control's own border, outside any viewport, so scrolling never carries it along.
class FocusFramePainter : public QObject {
 public:
  explicit FocusFramePainter(QWidget& control) : QObject(&control) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::FocusIn:
      case QEvent::FocusOut: control->update(); break;
      case QEvent::Paint:
        // The control's own handler runs first (filters are not called again for it).
        watched->event(event);
        if (control->hasFocus()) paintFrame(*control);
        return true;
      default: break;
    }
    return false;
  }

 private:
  static void paintFrame(QWidget& control) {
    QPainter painter(&control);
    QPen pen(QColor(kFocusFrameRgb[0], kFocusFrameRgb[1], kFocusFrameRgb[2]));
    pen.setWidth(kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(control.rect()).adjusted(1, 1, -1, -1));
  }
};

}  // namespace

void showFocusFrame(QWidget& control) {
  control.installEventFilter(new FocusFramePainter(control));
}

}  // namespace app
