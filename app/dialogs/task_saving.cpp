#include "app/dialogs/task_saving.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <string>
#include <vector>

#include "check/new_task.h"
#include "files/qt_text.h"
#include "lang/cp1251.h"

namespace app {
namespace {

const QString kNewTaskTitle = QStringLiteral("Сохранить как задачу");

}  // namespace

std::optional<std::uint16_t> saveDrawingAsTask(QWidget* parent, Dialogs& dialogs,
                                               const field::Drawing& drawing,
                                               std::uint16_t cellSize) {
  if (drawing.empty()) {
    dialogs.showInformation(parent, kNewTaskTitle,
                            QStringLiteral("На поле ничего не нарисовано. Нарисуйте то, что "
                                           "должно получиться у ученика, и сохраните снова."));
    return std::nullopt;
  }
  const auto draft = dialogs.askNewTask(parent, check::proposedTaskNumber());
  if (!draft) return std::nullopt;
  const std::vector<std::string> replaced = check::replacedTaskFiles(draft->number);
  if (!replaced.empty()) {
    QStringList names;
    for (const std::string& name : replaced) {
      names << QStringLiteral("\"%1\"").arg(QString::fromStdString(lang::cp1251ToUtf8(name)));
    }
    const QString question =
        QStringLiteral("У задачи №%1 уже есть файлы: %2. Заменить их новой задачей?")
            .arg(draft->number)
            .arg(names.join(QStringLiteral(", ")));
    if (!dialogs.askReplace(parent, question)) return std::nullopt;
  }
  check::writeNewTask({draft->number, files::toCoreText(draft->text)}, drawing, cellSize);
  return draft->number;
}

std::unique_ptr<QMessageBox> makeReplaceBox(QWidget* parent, const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, kNewTaskTitle, text,
                                           QMessageBox::NoButton, parent);
  box->setTextFormat(Qt::PlainText);
  QPushButton* replace = box->addButton(QStringLiteral("Заменить"), QMessageBox::AcceptRole);
  QPushButton* cancel = box->addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  replace->setAutoDefault(false);
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  return box;
}

}  // namespace app
