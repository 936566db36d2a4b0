#pragma once
// One pupil's drawing or project checked against a task's reference drawn at the pupil's cell
// size.
#include <cstdint>
#include <string>
#include <string_view>

#include "check/drawing_diff.h"
#include "check/project_drawing.h"
#include "check/task_reference.h"
#include "field/drawing.h"
#include "files/project_file.h"
#include "interp/walker.h"

namespace check {

// Ordered as a teacher deals with them: the files that need help first, the solved ones last.
enum class Verdict {
  kUnreadable,  // no project could be read from the file
  kError,       // the run stopped with a message
  kUnchecked,   // the reference cannot be drawn at the pupil's cell size
  kWrong,       // it ran to its end and drew something else
  kSolved,      // the drawing is the reference's
};
inline constexpr int kVerdictCount = 5;

// "solved", "wrong", "error", "unchecked", "unreadable": the class check's words.
std::string_view verdictName(Verdict verdict);

struct CheckOutcome {
  Verdict verdict = Verdict::kUnreadable;
  std::string message;             // Windows-1251: the stop message or why the file was not checked
  std::uint16_t cellSize = 0;      // the project's; 0 when it could not be read
  std::vector<std::string> lines;  // the project's lines, Windows-1251
  std::optional<std::uint16_t> faultEntry;  // the entry the error line names
  field::Drawing drawing;                   // what the project drew, up to where it stopped
  DrawingDiff diff;                         // of that drawing against the reference
  bool syntaxError = false;  // kError: the syntax check refused the program, nothing ran
  bool emptyFile = false;    // kUnreadable: the file holds nothing at all
};

// The project run as "Выполнить" runs it and compared with what reference draws at the
// project's own cell size.
CheckOutcome checkProject(files::ProjectFile project, TaskReference& reference,
                          const interp::RunLimits& limits = {});

// The outcome of a file whose project could not be read; message in Windows-1251.
CheckOutcome unreadableOutcome(std::string message);

// "Проверить" in the window: a drawing made at cellSize against task's reference at that size.
struct TaskDrawingCheck {
  enum class Result { kSolved, kWrong, kNoReference, kRefused };
  Result result = Result::kNoReference;
  DrawingDiff diff;    // kSolved, kWrong: missing and extra unit segments
  std::string reason;  // kNoReference, kRefused: why no verdict (Windows-1251)
};
// Never throws for a reference that is missing, unreadable or unusable at cellSize: the result
// says why there is no verdict.
TaskDrawingCheck checkTaskDrawing(const field::Drawing& drawn, std::uint16_t cellSize,
                                  std::uint16_t task, const interp::RunLimits& limits = {});

}  // namespace check
