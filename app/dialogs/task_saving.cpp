/*
 * Takes a teacher's task through the checks and questions that come before its files are written.
 * saveDrawingAsTask repeats its dialog until the task is saved or the teacher cancels; the task
 * editor has its own window and calls saveTaskAsking directly. That function ties the teacher's
 * consent to a state of the files and asks again when the state no longer holds. The Windows-1251
 * helpers serve both ways in, for the refusal and for the marks in the editor.
 */
#include "app/dialogs/task_saving.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "lang/cp1251.h"

namespace app {
namespace {

const QString kNewTaskTitle = QStringLiteral("Сохранить как задачу");

QString replaceQuestion(std::uint16_t number, const std::vector<std::filesystem::path>& replaced,
                        bool changedMeanwhile) {
  QStringList names;
  for (const std::filesystem::path& path : replaced) {
    names << QStringLiteral("\"%1\"").arg(QString::fromStdString(files::utf8Of(path)));
  }
  // The number goes in before the names: chained arg() calls fill the lowest marker left, so a
  // "%1" inside a path would be taken for a place to fill if the names came first.
  QString question = QStringLiteral("У задачи №%1 уже есть файлы: %2. Заменить их новой задачей?")
                         .arg(number)
                         .arg(names.join(QStringLiteral(", ")));
  if (!changedMeanwhile) return question;
  return QStringLiteral("Пока вы отвечали, файлы задачи №%1 изменило другое окно. ").arg(number) +
         question;
}

QString errorText(const std::exception& e) {
  return files::toQString(files::errorBoxText(files::failureMessage(e)));
}

}  // namespace

QString referenceNote(const check::FieldWork& work) {
  if (check::referenceKindOf(work) == check::ReferenceKind::kProgram) {
    return QStringLiteral(
        "Решением задачи станет ваша программа из редактора: проверка "
        "будет верной при любом размере клетки ученика.");
  }
  return QStringLiteral(
             "Решением задачи станет нарисованная на поле фигура, такая, как она "
             "нарисована сейчас (размер клетки %1).")
      .arg(work.cellSize);
}

// With opened given, the first pass writes without asking. If the files have changed since, the
// write throws TaskChangedError, expected is emptied, and the next pass takes the new state and
// asks with changed set. The loop ends only by a return or another exception.
TaskSaveAnswer saveTaskAsking(QWidget* parent, Dialogs& dialogs, const check::NewTask& task,
                              std::optional<check::TaskFilesState> opened) {
  std::optional<check::TaskFilesState> expected = std::move(opened);
  for (bool changed = false;; changed = true) {
    if (!expected) {
      // Taken before the question, so a change made while the teacher is deciding shows up as a
      // mismatch at the write instead of being overwritten unseen.
      expected = check::taskFilesState(task.number);
      const std::vector<std::filesystem::path> replaced = check::replacedTaskFiles(task.number);
      if (!replaced.empty() &&
          !dialogs.askReplace(parent, replaceQuestion(task.number, replaced, changed))) {
        return TaskSaveAnswer::kBack;
      }
    }
    try {
      check::writeNewTask(task, expected);
      return TaskSaveAnswer::kSaved;
    } catch (const check::TaskChangedError&) {
      expected.reset();  // the question again, about the files as they are now
    }
  }
}

std::optional<std::uint16_t> saveDrawingAsTask(QWidget* parent, Dialogs& dialogs,
                                               const check::FieldWork& work) {
  // Only a drawn reference needs something on the field; a program is let through even when the
  // drawing is empty.
  if (check::referenceKindOf(work) == check::ReferenceKind::kDrawing && work.drawing.empty()) {
    dialogs.showInformation(parent, kNewTaskTitle,
                            QStringLiteral("На поле ничего не нарисовано. Нарисуйте то, что "
                                           "должно получиться у ученика, и сохраните снова."));
    return std::nullopt;
  }
  const QString note = referenceNote(work);
  Dialogs::TaskDraft draft{check::proposedTaskNumber(), {}};
  for (;;) {
    const auto answer = dialogs.askNewTask(parent, draft, note);
    if (!answer) return std::nullopt;
    // Stored before the checks, so that after a refusal, a "back" or a failed write the dialog
    // opens again with what was typed.
    draft = *answer;
    if (const QString refusal = cp1251Refusal(draft.text); !refusal.isEmpty()) {
      dialogs.showError(parent, refusal);
      continue;
    }
    try {
      // No opened state is passed, so files already under this number always lead to the question.
      // kBack falls through to the next round of the loop.
      if (saveTaskAsking(parent, dialogs, {draft.number, files::toCoreText(draft.text), work}) ==
          TaskSaveAnswer::kSaved) {
        return draft.number;
      }
    } catch (const files::IoError& e) {
      dialogs.showError(parent, errorText(e));
    }
  }
}

// A character is tested by a round trip through the core's encoding: "×" has no Windows-1251 form,
// comes back different and is reported, while a typed "?" comes back the same and is not. "×2×"
// gives a single "×".
QString charactersOutsideCp1251(const QString& text) {
  QString found;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    i += length - 1;
    if (character == QStringLiteral("\n") || found.contains(character)) continue;
    if (files::toQString(files::toCoreText(character)) != character) found += character;
  }
  return found;
}

QString cp1251Refusal(const QString& text) {
  const QString found = charactersOutsideCp1251(text);
  if (found.isEmpty()) return {};
  QStringList quoted;
  // Steps by whole characters, as above: "×😀" is three units long but gives two quoted items.
  for (qsizetype i = 0; i < found.size(); ++i) {
    const qsizetype length = found[i].isHighSurrogate() && i + 1 < found.size() ? 2 : 1;
    quoted << QStringLiteral("«%1»").arg(found.mid(i, length));
    i += length - 1;
  }
  return QStringLiteral(
             "Текст задачи нельзя сохранить: в нём есть знаки, которых нет в кодировке "
             "файлов задач (Windows-1251): %1. Замените их, например «×» на «x» "
             "или «*».")
      .arg(quoted.join(QStringLiteral(", ")));
}

std::unique_ptr<QMessageBox> makeReplaceBox(QWidget* parent, const QString& text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Question, kNewTaskTitle, text,
                                           QMessageBox::NoButton, parent);
  box->setTextFormat(Qt::PlainText);
  // askReplace recognises consent by this AcceptRole, so the role must stay with the replacing
  // button.
  QPushButton* replace = box->addButton(QStringLiteral("Заменить"), QMessageBox::AcceptRole);
  QPushButton* cancel = box->addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  replace->setAutoDefault(false);
  // Enter on the newly opened box and Esc both mean cancel; replacing takes a deliberate choice.
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  return box;
}

}  // namespace app
