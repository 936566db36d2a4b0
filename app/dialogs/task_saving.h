#pragma once
// "Сохранить как задачу…" and the task editor's save: a teacher's task written as one, with the
// questions a replacement needs.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/dialogs/dialogs_port.h"
#include "check/new_task.h"

class QMessageBox;
class QWidget;

namespace app {

// What the save dialog says the task keeps as its reference, in Russian.
QString referenceNote(const check::FieldWork& work);

// Asks for the number (the first free one after the library's is offered) and the text, asks
// before any of the task's files is replaced, and writes the task. "Отмена" in that question,
// a text that cannot be saved and a write that fails (its error shown) all go back to the
// dialog with the typed text kept. The number saved, or nothing when the teacher cancels the
// dialog or nothing is drawn.
std::optional<std::uint16_t> saveDrawingAsTask(QWidget* parent, Dialogs& dialogs,
                                               const check::FieldWork& work);

enum class TaskSaveAnswer { kSaved, kBack };

// Writes task, asking before any of its files is replaced, unless opened holds what they were
// when the teacher opened this very task; asks again when another window changed them
// meanwhile. kBack when the teacher chose "Отмена". Throws files::IoError when a write fails;
// the old task then stays whole.
TaskSaveAnswer saveTaskAsking(QWidget* parent, Dialogs& dialogs, const check::NewTask& task,
                              std::optional<check::TaskFilesState> opened = {});

// The characters of text that have no Windows-1251 form, each once, in the order they come.
QString charactersOutsideCp1251(const QString& text);
// Why a text with them is refused, in Russian; empty when there are none.
QString cp1251Refusal(const QString& text);

// The question before a replacement as PlatformDialogs::askReplace shows it, built but not shown.
std::unique_ptr<QMessageBox> makeReplaceBox(QWidget* parent, const QString& text);

}  // namespace app
