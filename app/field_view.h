#pragma once
// mage1 shows the field bitmap; Box2, a transparent overlay with the same bounds, shows the
// marker above it. Repainting the overlay's region repaints the field beneath it first, so
// one synchronous repaint of the changed rectangle both wipes the old marker and brings new
// lines on screen.
#include <QWidget>
#include <optional>

#include "field/marker.h"

class QImage;

namespace app {

class FieldImage : public QWidget {
  Q_OBJECT
 public:
  FieldImage(const QImage& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& image_;
};

class MarkerOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit MarkerOverlay(QWidget* parent);

  // Replaces the marker (nothing for no marker) and repaints at once only what changed:
  // the old marker, extra (new drawing on the field) and the new marker.
  void show(const std::optional<field::MarkerPolygon>& polygon, const QRect& extra);
  const std::optional<field::MarkerPolygon>& polygon() const { return polygon_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<field::MarkerPolygon> polygon_;
};

}  // namespace app
