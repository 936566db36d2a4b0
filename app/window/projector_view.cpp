#include "app/window/projector_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "app/editor/focus_frame.h"
#include "app/fieldview/field_view.h"
#include "field/marker.h"
#include "field/world.h"

namespace app {
namespace {

// Dark round the field, so that the room's eyes go to the white of the field.
const QColor kSurround(40, 40, 40);

}  // namespace

ProjectorView::ProjectorView(const FieldSource& source, const field::World& world,
                             MarkerOverlay& marker, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(source), marker_(marker), scaled_(world) {
  setObjectName(QStringLiteral("projectorView"));
  setWindowTitle(QStringLiteral("Zolt — для проектора"));
  setAccessibleName(QStringLiteral("Поле для проектора"));
  setAccessibleDescription(QStringLiteral("Поле во весь экран; F5 или Escape — назад"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  drawsOwnFocusFrame(*this);  // the whole screen: a frame round it would say nothing
  marker_.installEventFilter(this);
}

void ProjectorView::showOver(const QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
  if (screen == nullptr) screen = window.screen();
  setGeometry(screen->geometry());
  showFullScreen();
  raise();
  activateWindow();
  setFocus(Qt::ActiveWindowFocusReason);
}

qreal ProjectorView::zoom() const {
  return std::min(width() / static_cast<qreal>(field::kFieldWidth),
                  height() / static_cast<qreal>(field::kFieldHeight));
}

QRect ProjectorView::fieldRect() const {
  const QSize size(qRound(field::kFieldWidth * zoom()), qRound(field::kFieldHeight * zoom()));
  return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void ProjectorView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kSurround);
  const QRect place = fieldRect();
  const qreal z = zoom();
  painter.translate(place.topLeft());
  painter.scale(z, z);
  const qreal ratio = z * devicePixelRatioF();
  // The bitmap drawn again at the screen's resolution keeps every grid line equally thick;
  // an earlier timeline position is shown from its own bitmap.
  if (source_.earlier == nullptr && ScaledFieldImage::needsOwnImage(ratio)) {
    painter.drawImage(QPointF(0, 0), scaled_.forRatio(ratio));
  } else {
    painter.drawImage(QRectF(0, 0, field::kFieldWidth, field::kFieldHeight), source_.shown());
  }
  if (marker_.polygon()) field::paintMarker(painter, *marker_.polygon());
}

void ProjectorView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Back to the window the pupil works in, whichever way the view went.
void ProjectorView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (parentWidget() != nullptr) parentWidget()->activateWindow();
}

bool ProjectorView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &marker_ && event->type() == QEvent::Paint && isVisible()) update();
  return QWidget::eventFilter(watched, event);
}

}  // namespace app
