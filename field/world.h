#pragma once
// The field and the executor standing on it: the bitmap, the cell size, the working mode,
// the heading, and the three commands with their manual-mode recording. No marker here:
// the marker is never part of the bitmap.
#include <QLine>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "field/canvas.h"
#include "field/drawing.h"
#include "field/heading.h"
#include "field/program_text.h"

namespace field {

inline constexpr int kFieldWidth = 500;
inline constexpr int kFieldHeight = 400;
// A step draws with a pen this many pixels wide, the frame and the grid with a thinner one.
inline constexpr int kStepPenWidth = 3;
inline constexpr int kGridPenWidth = 1;

// Values other than these two come from hand-edited files and are kept as read: the window
// is then laid out for neither mode, and a run does nothing.
enum class WorkingMode : std::uint16_t { kManual = 1, kProgram = 2 };

// What size.ini and a project header set.
struct Settings {
  std::uint16_t cellSize = 0;
  WorkingMode workingMode{};
};

// The largest cell whose start point (c, 400 - c) is still a point the executor may stand on.
inline constexpr std::uint16_t kMaxCellSize = kFieldHeight / 2;

bool isUsableCellSize(std::uint16_t cellSize);

// The executor's rules as functions of where it stands, for the field and for whatever
// retells a run afterwards (the trace), so that both always agree.

// Whether a step from pen in heading would leave the area the executor may reach on a field
// of kFieldWidth x kFieldHeight with the given cell size.
bool edgeAheadOf(QPoint pen, Heading heading, std::uint16_t cellSize);
// The point one cell ahead of pen in heading: where a step or a jump that moves ends.
inline QPoint pointAhead(QPoint pen, Heading heading, std::uint16_t cellSize) {
  const int c = cellSize;
  switch (heading) {
    case Heading::kDown: return pen + QPoint(0, c);
    case Heading::kRight: return pen + QPoint(c, 0);
    case Heading::kUp: return pen - QPoint(0, c);
    case Heading::kLeft: return pen - QPoint(c, 0);
  }
  return pen;
}
// The heading after a quarter turn counter-clockwise: down, right, up, left, down again.
inline Heading turnedFrom(Heading heading) {
  return heading == Heading::kLeft ? Heading::kDown
                                   : static_cast<Heading>(static_cast<std::uint16_t>(heading) + 1);
}
// The pixels a step from `from` to `to` (one cell along one axis) inks: its pen's band up to,
// not including, the end pixel. Not clipped to the field.
QRect stepInk(QPoint from, QPoint to);
// A pixel position as a grid point counted from the start point (y upwards), rounded down
// to the grid point at or left of and below it; (0, 0) without a cell size.
QPoint gridPointOf(QPoint pixel, QPoint startPoint, std::uint16_t cellSize);

// Thrown where a cell size the grid cannot be drawn with would be applied.
class CellSizeError : public std::runtime_error {
 public:
  explicit CellSizeError(std::uint16_t cellSize);
  // shown: the size as the pupil typed it (Windows-1251), before it was cut to 16 bits.
  explicit CellSizeError(const std::string& shown);
};

// Throws CellSizeError unless isUsableCellSize(cellSize).
void requireUsableCellSize(std::uint16_t cellSize);

class World {
 public:
  explicit World(ProgramText& text);

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

  // 0 until a usable size is set: a world whose settings could not be read has none.
  std::uint16_t cellSize() const { return cellSize_; }
  // Throws CellSizeError, and keeps the size it had, unless isUsableCellSize(size).
  void setCellSize(std::uint16_t size);
  // Throws CellSizeError while the world has no usable cell size.
  void requireCellSize() const { requireUsableCellSize(cellSize_); }

  WorkingMode workingMode() const { return workingMode_; }
  void setWorkingMode(WorkingMode mode) { workingMode_ = mode; }

  Heading heading() const { return heading_; }
  void setHeading(Heading heading) { heading_ = heading; }

  // Wipes the field and draws frame and grid with the given step; leaves the pen at
  // (step, step).
  void drawGrid(std::uint16_t step);
  // The grid lines drawGrid(cellSize()) leaves inside the field, each from edge to edge: the
  // vertical ones at x = c, 2c, ... below the width, then the horizontal ones; none without a
  // cell size. Whatever draws the field again at another scale or as lines draws these.
  std::vector<QLine> gridLines() const;
  // (cellSize, field height - cellSize).
  QPoint startPoint() const;
  // The grid for the cell size, pen to the start point, heading right.
  void resetField();

  // True when the next step in the current heading would leave the reachable area.
  bool edgeAhead() const;

  // Step with a line, jump without; each records itself in manual mode when it moved.
  void step();
  void jump();
  // A quarter turn counter-clockwise, recorded in manual mode.
  void turn();

  QPoint penPos() const { return canvas_.penPos(); }

  // The steps drawn since the field was last wiped, in cells from the start point.
  const Drawing& drawing() const { return drawing_; }
  // A pixel position as a grid point counted from the start point (y upwards).
  QPoint gridPoint(QPoint pixel) const;
  // The inverse: the pixel position of a grid point.
  QPoint pixelPoint(QPoint gridPoint) const;

 private:
  // Moves one cell ahead unless the edge is ahead; true when it moved.
  bool advance(bool draw);
  // Only manual mode writes commands into the program text.
  bool recording() const { return workingMode_ == WorkingMode::kManual; }

  Canvas canvas_;
  Drawing drawing_;
  ProgramText& text_;
  std::uint16_t cellSize_ = 0;
  WorkingMode workingMode_{};
  Heading heading_ = Heading::kRight;
};

}  // namespace field
