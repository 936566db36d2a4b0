#include "check/task_check.h"

#include <utility>

namespace check {

std::string_view verdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kSolved: return "solved";
    case Verdict::kWrong: return "wrong";
    case Verdict::kError: return "error";
    case Verdict::kUnreadable: return "unreadable";
  }
  return "unreadable";
}

CheckOutcome checkProject(const files::ProjectFile& project, const field::Drawing& reference,
                          const interp::RunLimits& limits) {
  ProjectDrawing drawn = drawProject(project, limits);
  CheckOutcome outcome;
  outcome.message = drawn.stopMessage();
  outcome.diff = compareDrawings(drawn.drawing, reference);
  outcome.drawing = std::move(drawn.drawing);
  if (!outcome.message.empty()) {
    outcome.verdict = Verdict::kError;
  } else {
    outcome.verdict = outcome.diff.same() ? Verdict::kSolved : Verdict::kWrong;
  }
  return outcome;
}

CheckOutcome unreadableOutcome(std::string message) {
  CheckOutcome outcome;
  outcome.message = std::move(message);
  return outcome;
}

}  // namespace check
