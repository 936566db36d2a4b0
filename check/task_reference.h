#pragma once
// A task's reference solution: a project file kept where pupils do not work, read only through
// files::referenceFileOf ("Эталоны/Zadacha7.zle" beside the installed data for task 7). What it
// draws on a field of the pupil's cell size is what the task asks of that pupil: a reference
// that walks to the edge draws more segments on a field of small cells.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "field/drawing.h"
#include "files/project_file.h"
#include "interp/walker.h"

namespace check {

// The library's tasks, as the "Задачи" menu lists them in its two submenus.
inline constexpr std::uint16_t kFirstTask = 1;
inline constexpr std::uint16_t kLastTask = 41;
// Tasks up to this one are drawn in manual mode, the rest of the library in program mode.
inline constexpr std::uint16_t kLastManualTask = 19;
// A teacher's own tasks take the numbers after the library's, up to this one.
inline constexpr std::uint16_t kLastTeacherTask = 999;

bool isTaskNumber(int number);

// The reference's file as messages name it, Windows-1251; files::fsPath turns it into its path.
std::string referenceFileName(std::uint16_t task);

// A reference that cannot be used: the message (Windows-1251) names the file and the reason.
class ReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reference read once and drawn at each cell size asked for, once per size.
class TaskReference {
 public:
  // Nothing when the task has no reference; ReferenceError when the file cannot be read.
  static std::optional<TaskReference> read(std::uint16_t task);
  TaskReference(std::uint16_t task, files::ProjectFile project);

  std::uint16_t task() const { return task_; }
  // The cell size written in the reference's file.
  std::uint16_t ownCellSize() const { return project_.cellSize; }

  // What the reference draws on a field of cellSize. ReferenceError, naming the task, the
  // file, the size and the reason, when it cannot stand for the answer at that size: its run
  // stops with a message, it draws no segment, or the field is too small for it (a move
  // stopped by the edge in a program that never asks about the edge), since every pupil would
  // then be told a wrong answer.
  const field::Drawing& drawingAt(std::uint16_t cellSize, const interp::RunLimits& limits = {});

 private:
  struct AtSize {
    field::Drawing drawing;
    std::string refusal;  // Windows-1251; empty when the drawing stands
  };
  AtSize drawAt(std::uint16_t cellSize, const interp::RunLimits& limits) const;

  std::uint16_t task_;
  files::ProjectFile project_;
  std::map<std::uint16_t, AtSize> sizes_;
};

// The task's reference drawn at cellSize; nothing when the task has none. ReferenceError as
// TaskReference::drawingAt.
std::optional<field::Drawing> referenceDrawingAt(std::uint16_t task, std::uint16_t cellSize,
                                                 const interp::RunLimits& limits = {});

// The same at the cell size written in the reference's own file.
std::optional<field::Drawing> referenceDrawing(std::uint16_t task,
                                               const interp::RunLimits& limits = {});

}  // namespace check
