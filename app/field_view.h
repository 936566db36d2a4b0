#pragma once
// fieldView shows the field bitmap; markerOverlay, an overlay with the same bounds, shows the
// marker above it. The overlay repaints its area from the field bitmap beneath and then the marker,
// so one synchronous repaint of the changed rectangle both wipes the old marker and brings new
// lines on screen. It paints the bitmap itself rather than being transparent: a transparent child
// would make every repaint walk the windows beneath it, which is most of the cost of a move.
#include <QColor>
#include <QLine>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/scaled_field_image.h"
#include "field/marker.h"

class QImage;
class QPainter;

namespace app {

class FieldView : public QWidget {
  Q_OBJECT
 public:
  FieldView(const QImage& image, ScaledFieldImage& scaled, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& image_;
  ScaledFieldImage& scaled_;
};

// The segments a check marks on the field, in field pixels: the missing ones are drawn in,
// the extra ones are coloured over the bitmap's line.
struct CheckMarks {
  std::vector<QLine> missing;
  std::vector<QLine> extra;
  bool empty() const { return missing.empty() && extra.empty(); }
};
inline const QColor kMissingColour(31, 95, 255);
inline const QColor kExtraColour(224, 32, 26);

class MarkerOverlay : public QWidget {
  Q_OBJECT
 public:
  MarkerOverlay(const QImage& field, ScaledFieldImage& scaled, QWidget* parent);

  // Replaces the marker (nothing for no marker) and repaints at once only what changed:
  // the old marker, extra (new drawing on the field) and the new marker. Any check marks go:
  // every command, run and reset comes through here.
  void show(const std::optional<field::MarkerPolygon>& polygon, const QRect& extra);
  const std::optional<field::MarkerPolygon>& polygon() const { return polygon_; }

  // Paints the marks of a check over the field, under the marker, until the next show().
  void showCheckMarks(CheckMarks marks);
  const CheckMarks& checkMarks() const { return marks_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The field is a Tab stop for the keyboard and screen readers; the focus must show.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void paintCheckMarks(QPainter& painter) const;

  const QImage& field_;
  ScaledFieldImage& scaled_;
  std::optional<field::MarkerPolygon> polygon_;
  CheckMarks marks_;
};

}  // namespace app
