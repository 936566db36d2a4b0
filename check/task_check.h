#pragma once
// One pupil's project checked against a task's reference drawing.
#include <string>
#include <string_view>

#include "check/drawing_diff.h"
#include "check/project_drawing.h"
#include "field/drawing.h"
#include "files/project_file.h"
#include "interp/walker.h"

namespace check {

enum class Verdict {
  kSolved,      // the drawing is the reference's
  kWrong,       // it ran to its end and drew something else
  kError,       // the run stopped with a message
  kUnreadable,  // no project could be read from the file
};

// "solved", "wrong", "error", "unreadable": the class check's words.
std::string_view verdictName(Verdict verdict);

struct CheckOutcome {
  Verdict verdict = Verdict::kUnreadable;
  std::string message;     // Windows-1251: the stop message or why the file was unreadable
  field::Drawing drawing;  // what the project drew, up to where it stopped
  DrawingDiff diff;        // of that drawing against the reference
};

CheckOutcome checkProject(const files::ProjectFile& project, const field::Drawing& reference,
                          const interp::RunLimits& limits = {});

// The outcome of a file whose project could not be read; message in Windows-1251.
CheckOutcome unreadableOutcome(std::string message);

}  // namespace check
