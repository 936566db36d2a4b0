#pragma once
// The field and the executor standing on it: the bitmap, the cell size, the working mode,
// the heading, and the three commands with their manual-mode recording. No marker here:
// the marker is never part of the bitmap.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "field/canvas.h"
#include "field/program_text.h"

namespace field {

inline constexpr int kFieldWidth = 500;
inline constexpr int kFieldHeight = 400;

enum Heading : std::uint16_t { kDown = 1, kRight = 2, kUp = 3, kLeft = 4 };
enum WorkModes : std::uint16_t { kManualMode = 1, kProgramMode = 2 };

// The largest cell whose start point (c, 400 - c) is still a point the executor may stand on.
inline constexpr std::uint16_t kMaxCellSize = kFieldHeight / 2;

bool isUsableCellSize(std::uint16_t cellSize);

// Thrown where a cell size the grid cannot be drawn with would be applied.
class CellSizeError : public std::runtime_error {
 public:
  explicit CellSizeError(std::uint16_t cellSize);
};

// Throws CellSizeError unless isUsableCellSize(cellSize).
void requireUsableCellSize(std::uint16_t cellSize);

// The command words in Windows-1251, as recording writes them; they must stay equal to the
// keywords 1, 2, 3 and 18 of the language (lang/normalize), which the field does not know.
const std::string& wordStep();
const std::string& wordTurn();
const std::string& wordJump();
const std::string& wordEnd();

class World {
 public:
  explicit World(ProgramText& text);

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

  std::uint16_t CellSize = 0;
  std::uint16_t WorkMode = 0;
  std::uint16_t Heading = kRight;

  // Wipes the field and draws frame and grid with step s; leaves the pen at (s, s).
  void pole(std::uint16_t s);
  // (CellSize, field height - CellSize).
  QPoint startPoint() const;
  // pole(CellSize), pen to the start point, heading right.
  void resetField();

  // True when the next step in the current heading would leave the reachable area.
  bool krai() const;

  // Step with a line, jump without; each records itself in manual mode when it moved.
  void shag();
  void prizok();
  // A quarter turn counter-clockwise, recorded in manual mode.
  void turn();

  QPoint penPos() const { return canvas_.penPos(); }

 private:
  // Moves one cell ahead unless the edge is ahead; true when it moved.
  bool advance(bool draw);
  void record(const std::string& word);

  Canvas canvas_;
  ProgramText& text_;
};

}  // namespace field
