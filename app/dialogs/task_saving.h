#pragma once
// "Сохранить как задачу…": what the teacher drew becomes a task of the working directory.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/dialogs/dialogs_port.h"
#include "field/drawing.h"

class QMessageBox;
class QWidget;

namespace app {

// Asks for the number (the first free one after the library's is offered) and the text, asks
// before any of the task's files is replaced, and writes the task. The number saved, or
// nothing when the teacher cancels or nothing is drawn. Throws files::IoError naming the file
// when a write fails; the old task then stays whole.
std::optional<std::uint16_t> saveDrawingAsTask(QWidget* parent, Dialogs& dialogs,
                                               const field::Drawing& drawing,
                                               std::uint16_t cellSize);

// The question before a replacement as PlatformDialogs::askReplace shows it, built but not shown.
std::unique_ptr<QMessageBox> makeReplaceBox(QWidget* parent, const QString& text);

}  // namespace app
