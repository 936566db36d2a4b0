// "Проверить" and "Сохранить как задачу…": the task now loaded checked against its reference,
// and what the teacher drew made into a task.
#include <QLineEdit>
#include <QString>

#include "app/field_view.h"
#include "app/main_window.h"
#include "check/drawing_diff.h"
#include "check/new_task.h"
#include "check/task_reference.h"
#include "files/qt_text.h"

namespace app {
namespace {

const QString kCheckTitle = QStringLiteral("Проверка");
const QString kNewTaskTitle = QStringLiteral("Сохранить как задачу");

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

// The program runs as "Выполнить" runs it; a run that stops with a message is answered with
// that message (an error box when the run fails, the error line's text otherwise).
void MainWindow::checkTask() {
  const std::optional<std::uint16_t> task = tasks_.loadedTask();
  if (!task) {
    dialogs_.showInformation(this, kCheckTitle,
                             QStringLiteral("Задача не выбрана. Выберите задачу в меню "
                                            "\"Задачи\", а потом проверьте решение."));
    return;
  }
  const std::optional<field::Drawing> reference = check::referenceDrawing(*task);
  if (!reference) {
    dialogs_.showInformation(
        this, kCheckTitle,
        QStringLiteral("У задачи №%1 нет образца решения, её нельзя проверить.").arg(*task));
    return;
  }
  runProgram();
  if (!errorLine->text().isEmpty()) {
    dialogs_.showInformation(this, kCheckTitle, errorLine->text());
    return;
  }
  const check::DrawingDiff diff = check::compareDrawings(world_.drawing(), *reference);
  markerOverlay->showCheckMarks({inPixels(world_, diff.missing), inPixels(world_, diff.extra)});
  dialogs_.showInformation(this, kCheckTitle, answer(diff));
}

void MainWindow::saveAsTask() {
  const field::Drawing drawing = world_.drawing();
  if (drawing.empty()) {
    dialogs_.showInformation(this, kNewTaskTitle,
                             QStringLiteral("На поле ничего не нарисовано. Нарисуйте то, что "
                                            "должно получиться у ученика, и сохраните снова."));
    return;
  }
  const auto draft = dialogs_.askNewTask(this, tasks_.loadedTask().value_or(check::kFirstTask));
  if (!draft) return;
  if (check::taskExists(draft->number) &&
      !dialogs_.askOkCancel(
          this, QStringLiteral("Задача №%1 уже есть. Заменить её новой?").arg(draft->number))) {
    return;
  }
  check::writeNewTask({draft->number, files::toCoreText(draft->text)}, drawing, world_.cellSize());
  loadTask(draft->number);
}

}  // namespace app
