// "Проверить" and "Сохранить как задачу…": the task now loaded checked against its reference,
// and what the teacher drew made into a task.
#include <QLineEdit>
#include <QString>

#include "app/field_view.h"
#include "app/main_window.h"
#include "app/task_saving.h"
#include "check/drawing_diff.h"
#include "check/task_check.h"
#include "check/task_reference.h"
#include "files/qt_text.h"
#include "interp/run.h"

namespace app {
namespace {

const QString kCheckTitle = QStringLiteral("Проверка");

QString answer(const check::DrawingDiff& diff) {
  if (diff.same()) return QStringLiteral("Задача решена!");
  QString text =
      QStringLiteral("Задача не решена.\nНе хватает отрезков: %1").arg(diff.missing.size());
  if (!diff.missing.empty()) text += QStringLiteral(" (они показаны синим)");
  text += QStringLiteral(".\nЛишних отрезков: %1").arg(diff.extra.size());
  if (!diff.extra.empty()) text += QStringLiteral(" (они показаны красным)");
  return text + QLatin1Char('.');
}

std::vector<QLine> inPixels(const field::World& world,
                            const std::vector<field::UnitSegment>& segments) {
  std::vector<QLine> lines;
  lines.reserve(segments.size());
  for (const field::UnitSegment& s : segments) {
    lines.emplace_back(world.pixelPoint({s.x1, s.y1}), world.pixelPoint({s.x2, s.y2}));
  }
  return lines;
}

}  // namespace

// The program runs as "Выполнить" runs it, at full speed, and is judged once its run has
// finished. A run that stops with a message is answered with that message (the error box when
// it failed); a run the pupil stopped gets no verdict.
void MainWindow::checkTask() {
  const std::optional<std::uint16_t> task = lesson_.task();
  if (!task) {
    dialogs_.showInformation(this, kCheckTitle,
                             QStringLiteral("Задача не выбрана. Выберите задачу в меню "
                                            "\"Задачи\", а потом проверьте решение."));
    return;
  }
  // Only whether there is one: it is drawn at the pupil's cell size once the run has ended.
  if (!check::TaskReference::read(*task)) {
    dialogs_.showInformation(
        this, kCheckTitle,
        QStringLiteral("У задачи №%1 нет образца решения, её нельзя проверить.").arg(*task));
    return;
  }
  startRun(std::make_unique<interp::Run>(host_, runState_), RunDriver::Pace::kFullSpeed,
           [this, number = *task](const interp::Run& run) { answerCheck(run, number); });
}

void MainWindow::answerCheck(const interp::Run& run, std::uint16_t task) {
  const interp::RunOutcome& outcome = run.outcome();
  if (outcome.stoppedByPupil()) {
    dialogs_.showInformation(this, kCheckTitle,
                             QStringLiteral("Проверка остановлена, решение не проверено. "
                                            "Нажмите F7, чтобы проверить его снова."));
    return;
  }
  if (!outcome.errorLine.empty()) {
    dialogs_.showInformation(this, kCheckTitle, files::toQString(outcome.errorLine));
    return;
  }
  // The reference is drawn on a field of the pupil's cell size: what an edge loop draws
  // depends on how many cells the field has.
  const check::TaskDrawingCheck verdict =
      check::checkTaskDrawing(world_.drawing(), world_.cellSize(), task);
  if (verdict.result == check::TaskDrawingCheck::Result::kNoReference ||
      verdict.result == check::TaskDrawingCheck::Result::kRefused) {
    dialogs_.showInformation(this, kCheckTitle, files::toQString(verdict.reason));
    return;
  }
  markerOverlay->showCheckMarks(
      {inPixels(world_, verdict.diff.missing), inPixels(world_, verdict.diff.extra)});
  dialogs_.showInformation(this, kCheckTitle, answer(verdict.diff));
}

void MainWindow::saveAsTask() {
  const std::optional<std::uint16_t> saved =
      saveDrawingAsTask(this, dialogs_, world_.drawing(), world_.cellSize());
  if (saved) loadTask(*saved);
}

}  // namespace app
