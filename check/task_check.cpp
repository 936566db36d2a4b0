/*
 * Turns drawings into verdicts by comparing them with a task's reference drawn at the same cell
 * size. checkProject runs the project itself and takes a reference the caller keeps, so a size
 * drawn once serves later projects too; checkTaskDrawing gets a finished drawing and reads the
 * reference anew on each call. In both, a ReferenceError becomes part of the result instead of
 * leaving the function.
 */
#include "check/task_check.h"

#include <utility>

#include "lang/cp1251.h"
#include "lang/messages.h"

namespace check {

std::string_view verdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kSolved: return "solved";
    case Verdict::kWrong: return "wrong";
    case Verdict::kUnchecked: return "unchecked";
    case Verdict::kError: return "error";
    case Verdict::kUnreadable: return "unreadable";
  }
  return "unreadable";
}

CheckOutcome checkProject(files::ProjectFile project, TaskReference& reference,
                          const interp::RunLimits& limits) {
  CheckOutcome outcome;
  outcome.cellSize = project.cellSize;
  ProjectDrawing drawn = drawProject(project, limits);
  // Moved only after drawProject has read the lines; project.lines must not be used below this.
  outcome.lines = std::move(project.lines);
  outcome.message = drawn.stopMessage();
  outcome.faultEntry = drawn.faultEntry;
  outcome.syntaxError = !drawn.errorLine.empty() && drawn.errorKind &&
                        *drawn.errorKind <= lang::kNoBranchEnd;  // the syntax check's kinds
  outcome.drawing = std::move(drawn.drawing);
  const field::Drawing* expected = nullptr;
  std::string refusal;
  try {
    // Points into the drawings the reference keeps, so it is valid while the reference lives; it
    // stays null on a refusal.
    expected = &reference.drawingAt(outcome.cellSize, limits);
  } catch (const ReferenceError& e) {
    refusal = e.what();
  }
  // A run that stopped still gets the counts of what it drew, where the reference can say.
  if (expected) outcome.diff = compareDrawings(outcome.drawing, *expected);
  // The project's own stop comes first: when the reference is refused as well, the verdict is
  // still kError and the refusal text is dropped.
  if (!outcome.message.empty()) {
    outcome.verdict = Verdict::kError;
  } else if (!expected) {
    outcome.verdict = Verdict::kUnchecked;
    outcome.message = std::move(refusal);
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

TaskDrawingCheck checkTaskDrawing(const field::Drawing& drawn, std::uint16_t cellSize,
                                  std::uint16_t task, const interp::RunLimits& limits) {
  TaskDrawingCheck result;
  try {
    std::optional<TaskReference> reference = TaskReference::read(task);
    if (!reference) {
      // The result keeps its default, kNoReference, on this return.
      result.reason = lang::utf8ToCp1251("У задачи №" + std::to_string(task) +
                                         " нет образца решения, её нельзя проверить.");
      return result;
    }
    result.diff = compareDrawings(drawn, reference->drawingAt(cellSize, limits));
  } catch (const ReferenceError& e) {
    // Reached from read() as well as from drawingAt().
    result.result = TaskDrawingCheck::Result::kRefused;
    result.reason = e.what();
    return result;
  }
  result.result =
      result.diff.same() ? TaskDrawingCheck::Result::kSolved : TaskDrawingCheck::Result::kWrong;
  return result;
}

}  // namespace check
