#include "app/editor/focus_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QVariant>
#include <QWidget>

namespace app {
namespace {

constexpr int kFrameWidth = 2;
// Set on a control that shows a focus frame, of its own or this one.
constexpr char kShowsFrame[] = "zoltShowsFocusFrame";

// A child over the whole control, shown while the control has the focus, that paints only
// the frame. Over the control's other children, a scrolled view's among them, so the frame
// keeps both its pixels; and apart from the view, so scrolling never carries it along.
class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget& control) : QWidget(&control) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(control.rect());
    hide();
    control.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::FocusIn:
        setGeometry(control->rect());
        raise();
        show();
        break;
      case QEvent::FocusOut: hide(); break;
      case QEvent::Resize: setGeometry(control->rect()); break;
      default: break;
    }
    return false;
  }

  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    QPen pen(QColor(kFocusFrameRgb[0], kFocusFrameRgb[1], kFocusFrameRgb[2]));
    pen.setWidth(kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
};

// Watches the whole application for a control taking the focus for the first time.
class FrameOnFirstFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType() &&
        !watched->property(kShowsFrame).toBool()) {
      auto* control = static_cast<QWidget*>(watched);
      showFocusFrame(*control);
      control->update();
    }
    return false;
  }
};

}  // namespace

void showFocusFrame(QWidget& control) {
  if (control.property(kShowsFrame).toBool()) return;
  control.setProperty(kShowsFrame, true);
  auto* ring = new FocusRing(control);
  if (control.hasFocus()) {
    ring->raise();
    ring->show();
  }
}

void drawsOwnFocusFrame(QWidget& control) { control.setProperty(kShowsFrame, true); }

void showFocusFramesEverywhere() {
  static bool installed = false;
  if (installed || QCoreApplication::instance() == nullptr) return;
  installed = true;
  QCoreApplication::instance()->installEventFilter(
      new FrameOnFirstFocus(QCoreApplication::instance()));
}

}  // namespace app
