// The platform's boxes for the task commands: the answer of a check, the new task's number and
// text, and the question before a task's files are replaced.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCursor>

#include "app/dialogs/dialogs.h"
#include "app/dialogs/task_saving.h"
#include "check/task_reference.h"

namespace app {

// The text is set as plain: by default a message box guesses the format and would render anything
// that looks like markup. exec() returns only once the box is closed.
void PlatformDialogs::showInformation(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// The dialog lives on the stack and owns its widgets, so the number and text are copied into the
// draft before it goes. saveDrawingAsTask passes the last answer back as start, which is how typed
// text survives a refusal.
std::optional<Dialogs::TaskDraft> PlatformDialogs::askNewTask(QWidget* parent,
                                                              const TaskDraft& start,
                                                              const QString& referenceNote) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Сохранить как задачу"));
  auto* number = new QSpinBox(&dialog);
  // The range must come before the value: a new spin box holds 0 to 99 and clamps, so a start of
  // 120 set first would become 99.
  number->setRange(check::kFirstTask, check::kLastTeacherTask);
  number->setValue(start.number);
  auto* text = new QPlainTextEdit(&dialog);
  text->setPlainText(start.text);
  text->setMinimumSize(360, 90);
  text->setTabChangesFocus(true);
  text->setAccessibleName(QStringLiteral("Текст задачи"));
  auto* note = new QLabel(referenceNote, &dialog);
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout(&dialog);
  form->addRow(QStringLiteral("Номер задачи:"), number);
  form->addRow(QStringLiteral("Текст задачи:"), text);
  form->addRow(note);
  form->addRow(buttons);
  text->setFocus();
  // Setting the text leaves the cursor at its start; a draft that comes back is continued from its
  // end.
  text->moveCursor(QTextCursor::End);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return TaskDraft{static_cast<std::uint16_t>(number->value()), text->toPlainText()};
}

// The answer is read from the clicked button's role, since exec() returns an opaque value for
// custom buttons. Esc counts as the cancel button, so it gives false.
bool PlatformDialogs::askReplace(QWidget* parent, const QString& text) {
  const auto box = makeReplaceBox(parent, text);
  box->exec();
  return box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

}  // namespace app
