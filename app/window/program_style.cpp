#include "app/window/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include "app/editor/focus_frame.h"

namespace app {
namespace {

// Two chevrons pointing along the bar, drawn at whatever size is asked for.
class OverflowArrows : public QIconEngine {
 public:
  explicit OverflowArrows(bool horizontal) : horizontal_(horizontal) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette palette = QApplication::palette();
    const QColor colour = mode == QIcon::Disabled
                              ? palette.color(QPalette::Disabled, QPalette::WindowText)
                              : palette.color(QPalette::Active, QPalette::WindowText);
    const qreal side = std::min(rect.width(), rect.height());
    const qreal step = side / 4.0;
    QPainterPath arrows;
    for (const qreal offset : {0.0, step}) {
      arrows.moveTo(step + offset, step);
      arrows.lineTo(2 * step + offset, 2 * step);
      arrows.lineTo(step + offset, 3 * step);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.center() - QPointF(side / 2.0, side / 2.0));
    if (!horizontal_) {
      // Pointing down: the same arrows turned a quarter clockwise about the square's centre.
      painter->translate(side, 0);
      painter->rotate(90);
    }
    painter->setPen(QPen(colour, std::max<qreal>(1.0, side / 12.0)));
    painter->drawPath(arrows);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return result;
  }

  QIconEngine* clone() const override { return new OverflowArrows(horizontal_); }

 private:
  bool horizontal_;
};

}  // namespace

ProgramStyle::ProgramStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  // QIcon takes the engine and deletes it with the last copy of the icon.
  if (icon == SP_ToolBarHorizontalExtensionButton) return QIcon(new OverflowArrows(true));
  if (icon == SP_ToolBarVerticalExtensionButton) return QIcon(new OverflowArrows(false));
  return QProxyStyle::standardIcon(icon, option, widget);
}

void useProgramStyle() {
  // The style Qt has chosen by now already reflects the desktop and the command line.
  QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
  showFocusFramesEverywhere();
}

}  // namespace app
