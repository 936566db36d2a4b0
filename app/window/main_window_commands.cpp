// MainWindow's commands that hand over to the project files and the task library.
#include "app/dialogs/dialogs.h"
#include "app/dialogs/task_editor.h"
#include "app/dialogs/task_saving.h"
#include "app/window/hand_in_command.h"
#include "app/window/main_window.h"
#include "files/fs_path.h"
#include "files/project_file.h"
#include "files/qt_text.h"
#include "files/task_places.h"
#include "lang/cp1251.h"

namespace app {

void MainWindow::save() { projects_.save(); }
void MainWindow::saveAs() { projects_.saveAs(); }
void MainWindow::load() { projects_.load(); }

void MainWindow::openProject(const std::filesystem::path& path) {
  // The project file goes through guarded because loading changes the lesson without one of its
  // own commands: a held run refuses it, and a failure ends in the error box.
  guarded([this, &path] { projects_.loadFrom(path); });
}

void MainWindow::loadTask(std::uint16_t number) {
  // The library's loading is passed in as a callback, so the lesson decides whether it runs;
  // number is captured by value.
  tell(lesson_.chooseTask(number, [this, number] { tasks_.loadTask(number); }));
}

void MainWindow::showNoTask() {
  tell(lesson_.chooseTask(std::nullopt, [this] { tasks_.showNoTask(); }));
}

void MainWindow::newProgram() {
  // Asked even when the text is unchanged; Cancel leaves the project as it is.
  if (!dialogs_.askOkCancel(
          this,
          QStringLiteral("При создании нового проекта все не сохраненые данные будут потеряны."))) {
    return;
  }
  resetProject();
}

void MainWindow::openSettings() {
  // Calling an empty std::function throws, so a window not yet set is passed over.
  if (showSettings) showSettings();
}

void MainWindow::openAboutBox() {
  if (showAbout) showAbout();
}

void MainWindow::openHelpWindow() {
  if (showHelp) showHelp();
}

PageHead MainWindow::pageHead() const {
  PageHead head;
  if (const auto& file = projects_.fileName()) {
    head.fileName = lang::utf8ToCp1251(files::utf8Of(file->filename()));
  }
  const LessonState& state = lesson_.state();
  head.task = state.task;
  if (state.task) head.taskText = tasks_.look().text;
  // A verdict is printed only beside the task it judged: one on task 5 stays off the page once
  // task 7 is chosen.
  if (state.verdict && state.verdict->task == state.task) {
    head.verdict = files::toCoreText(state.verdict->text);
  }
  return head;
}

void MainWindow::saveAsTask() {
  const std::optional<std::uint16_t> saved = saveDrawingAsTask(this, dialogs_, fieldWork());
  if (saved) loadTask(*saved);
}

void MainWindow::editTask() {
  // The editor gets a function, not a snapshot, so the field is read at the moment it asks.
  TaskEditor editor(this, dialogs_, [this] { return fieldWork(); });
  editor.exec();
  if (editor.savedNumber()) loadTask(*editor.savedNumber());
}

check::FieldWork MainWindow::fieldWork() const {
  check::FieldWork work{world().workingMode(), world().cellSize(), world().drawing(), {}};
  // In the other modes program stays empty.
  if (work.mode == field::WorkingMode::kProgram) {
    for (int i = 0; i < text_.count(); ++i) work.program.push_back(text_.line(i));
  }
  return work;
}

void MainWindow::handIn() {
  const std::string bytes = files::projectFileBytes(cellSize(), workingMode(), programText());
  // What "Сохранить" would refuse is refused here too: a hand-in must load back.
  files::requireLoadable(bytes, lang::utf8ToCp1251(files::utf8Of(files::handInFolder())));
  handInWork(this, dialogs_, bytes, lesson_.state().task);
}

// Without app:: the name would find this member, which takes no arguments, and not compile.
void MainWindow::chooseClassFolder() { app::chooseClassFolder(this, dialogs_); }

}  // namespace app
