// The main window showing a held run: every command locked, the run button and the pause item
// telling how the run goes on; and its close, which ends a run first.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/editor/completion_popup.h"
#include "app/window/main_menu.h"
#include "app/window/main_window.h"

namespace app {

// The lesson refuses every command while a run is held; the controls say so by being disabled.
void MainWindow::showRun(const LessonState& state) {
  const bool locked = state.running();
  if (locked && !runShown_) focusBeforeRun_ = QApplication::focusWidget();
  menu_->showRun(state);
  showHeldRun(locked, state.phase == RunPhase::kWaiting);
  // The list of completions would write into the text past the lock.
  if (locked) programEditor->completion()->close();
  programEditor->setReadOnly(locked ||
                             lesson_.world().workingMode() == field::WorkingMode::kManual);
  if (locked == runShown_) return;
  runShown_ = locked;
  // The locked buttons gave the focus away; a keyboard user goes on where they were.
  if (!locked && focusBeforeRun_ && focusBeforeRun_->isVisible() && focusBeforeRun_->isEnabled()) {
    focusBeforeRun_->setFocus();
  }
  display_->lockTimeline(locked);
  if (runningChanged) runningChanged(locked);
}

void MainWindow::setRunSpeed(RunSpeed speed) {
  lesson_.setSpeed(speed);
  saveRunSpeed(speed);
}

// A close during a run stops the run first, with no answer to show, and then closes as any
// other close does: changed text is offered for saving.
void MainWindow::closeEvent(QCloseEvent* event) {
  closing_ = true;
  stopRun();
  closing_ = false;
  if (!closeGuard_.mayDiscard()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace app
