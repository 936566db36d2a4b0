// MainWindow's commands that hand over to the interpreter, the project files and the tasks.
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

#include "app/field_view.h"
#include "app/main_window.h"
#include "app/program_editor.h"
#include "app/title_label.h"
#include "files/qt_text.h"
#include "interp/run_command.h"

namespace app {

// A refresh of the field shows the bitmap as it is now; the marker, painted over it on the
// screen only, is gone until the next command paints it again.
void MainWindow::repaintField() {
  world_.canvas().takeDirty();
  markerOverlay->show(std::nullopt, markerOverlay->rect());
}

void MainWindow::errorLineChanged(const std::string& text) {
  errorLine->setText(files::toQString(text));
}

void MainWindow::faultEntryChanged(std::optional<std::uint16_t> entry) {
  programEditor->markFaultEntry(entry);
}

void MainWindow::setTitle(const std::string& text) { lesson_.setTitle(text); }

void MainWindow::save() { projects_.save(); }
void MainWindow::saveAs() { projects_.saveAs(); }
void MainWindow::load() { projects_.load(); }

void MainWindow::openProject(const std::filesystem::path& path) {
  guarded([this, &path] { projects_.loadFrom(path); });
}

// The panel is emptied first, so a task that fails to load leaves no task chosen.
void MainWindow::loadTask(std::uint16_t number) {
  lesson_.setTask(std::nullopt);
  tasks_.loadTask(number);
  lesson_.setTask(number);
}

void MainWindow::showNoTask() {
  tasks_.showNoTask();
  lesson_.setTask(std::nullopt);
}

void MainWindow::showTask(const files::TaskLook& look) {
  taskText->setPlainText(files::toQString(look.text));
  if (look.picture) {
    taskPicture->setPixmap(QPixmap::fromImage(*look.picture));
    taskPicture->show();
    noPictureLabel->hide();
  } else {
    taskPicture->clear();
    taskPicture->hide();
    noPictureLabel->show();
  }
}

}  // namespace app
