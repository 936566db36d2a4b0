#pragma once
// "Для проектора": the field alone over the whole screen, as large as the screen allows, for
// a class to watch on a projector while the pupil works in the main window's keys. It shows
// what the main window's field shows (the drawing, a timeline position, the arrow) and follows
// it at every repaint. F5 or Escape takes it away.
#include <QWidget>

#include "app/fieldview/scaled_field_image.h"

namespace field {
class World;
}

namespace app {

class MarkerOverlay;
struct FieldSource;

class ProjectorView : public QWidget {
  Q_OBJECT
 public:
  ProjectorView(const FieldSource& source, const field::World& world, MarkerOverlay& marker,
                QWidget* parent);

  // Over the whole of the screen the window next to it stands on.
  void showOver(const QWidget& window);
  // The field's place in the view, in the view's pixels.
  QRect fieldRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The main window's overlay repaints at every change of what the field shows.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  qreal zoom() const;

  const FieldSource& source_;
  MarkerOverlay& marker_;
  // Its own, so that the main window's field at another scale never makes it draw anew.
  ScaledFieldImage scaled_;
};

}  // namespace app
