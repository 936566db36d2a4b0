#pragma once
// fieldView shows the field bitmap; markerOverlay, an overlay with the same bounds, shows the
// marker above it. The overlay repaints its area from the field bitmap beneath and then the marker,
// so one synchronous repaint of the changed rectangle both wipes the old marker and brings new
// lines on screen. It paints the bitmap itself rather than being transparent: a transparent child
// would make every repaint walk the windows beneath it, which is most of the cost of a move.
//
// Both draw in field pixels under the view's zoom (the large view for a projector), so the
// marker, the marks and the grid scale together; the bitmap is drawn again at the device's
// resolution wherever a whole-pixel copy cannot show it evenly.
#include <QColor>
#include <QLine>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/fieldview/scaled_field_image.h"
#include "field/marker.h"

class QImage;
class QPainter;

namespace app {

// What both layers show: the world's bitmap, or an earlier one of the timeline, at a zoom.
struct FieldSource {
  const QImage* bitmap = nullptr;  // the world's
  ScaledFieldImage* scaled = nullptr;
  const QImage* earlier = nullptr;  // a timeline position's bitmap, shown instead
  qreal zoom = 1;
  const QImage& shown() const { return earlier != nullptr ? *earlier : *bitmap; }
};

class FieldView : public QWidget {
  Q_OBJECT
 public:
  FieldView(const FieldSource& source, QWidget* parent);

 signals:
  // A click of the left button, in field pixels, told when the button is let go.
  void pressed(QPoint fieldPixel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  const FieldSource& source_;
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

// What the drawing's explanation lights on the field, in field pixels: every segment of the
// editor's line, or the one segment the pupil clicked.
struct Highlights {
  std::vector<QLine> lineSegments;
  std::optional<QLine> clicked;
  bool empty() const { return lineSegments.empty() && !clicked; }
};
inline const QColor kLineGlowColour(255, 170, 0, 150);
inline const QColor kClickedColour(0, 160, 60, 200);

class MarkerOverlay : public QWidget {
  Q_OBJECT
 public:
  MarkerOverlay(const FieldSource& source, QWidget* parent);

  // Replaces the marker (nothing for no marker) and repaints at once only what changed:
  // the old marker, extra (new drawing on the field, field pixels) and the new marker. Any
  // check marks go: every command, run and reset comes through here.
  void show(const std::optional<field::MarkerPolygon>& polygon, const QRect& extra);
  const std::optional<field::MarkerPolygon>& polygon() const { return polygon_; }

  // Paints the marks of a check over the field, under the marker, until the next show().
  void showCheckMarks(CheckMarks marks);
  const CheckMarks& checkMarks() const { return marks_; }

  // Lights segments over the field, never on its bitmap, until replaced or cleared.
  void showHighlights(Highlights highlights);
  const Highlights& highlights() const { return highlights_; }

  // A rectangle of field pixels as the widget's pixels under the zoom.
  QRect toWidget(const QRect& fieldRect) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The field is a Tab stop for the keyboard and screen readers; the focus must show.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void paintCheckMarks(QPainter& painter) const;
  void paintHighlights(QPainter& painter) const;

  const FieldSource& source_;
  std::optional<field::MarkerPolygon> polygon_;
  CheckMarks marks_;
  Highlights highlights_;
};

}  // namespace app
