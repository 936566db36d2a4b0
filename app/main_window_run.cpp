// The main window around a run: the locked commands, stop, pacing, the running line shown, and
// a close that waits for the run to unwind.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "files/qt_text.h"
#include "interp/run_command.h"

namespace app {

class MainWindow::RunScope {
 public:
  explicit RunScope(MainWindow& window) : window_(window) { window_.beginRun(); }
  ~RunScope() { window_.endRun(); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  MainWindow& window_;
};

void MainWindow::runProgram() {
  RunScope scope(*this);
  interp::runProgram(*this, runState_);
}

void MainWindow::undoLastCommand() {
  RunScope scope(*this);
  interp::undoLastCommand(*this, runState_);
}

interp::LineObserver* MainWindow::lineObserver() { return running() ? &pacer_ : nullptr; }

// A run started from inside a run (a load's replay is one) shares the outer run's state.
void MainWindow::beginRun() {
  if (runDepth_++ > 0) return;
  focusBeforeRun_ = QApplication::focusWidget();
  pacer_.begin();
  for (QAction* action : lockedDuringRun_) action->setEnabled(false);
  stopAction_->setEnabled(true);
  for (QPushButton* b : {stepButton, turnButton, jumpButton}) b->setEnabled(false);
  runButton->setText(QStringLiteral("Стоп"));
  programEditor->setReadOnly(true);
  if (runningChanged) runningChanged(true);
}

void MainWindow::endRun() {
  if (--runDepth_ > 0) return;
  pacer_.end();
  clearRunningLine();
  for (QAction* action : lockedDuringRun_) action->setEnabled(true);
  stopAction_->setEnabled(false);
  for (QPushButton* b : {stepButton, turnButton, jumpButton}) b->setEnabled(true);
  runButton->setText(QStringLiteral("Выполнить"));
  programEditor->setReadOnly(world_.workingMode() == field::WorkingMode::kManual);
  // The locked buttons gave the focus away; a keyboard user goes on where they were.
  if (focusBeforeRun_ && focusBeforeRun_->isVisible() && focusBeforeRun_->isEnabled()) {
    focusBeforeRun_->setFocus();
  }
  if (runningChanged) runningChanged(false);
  // Queued, so that whatever called the run returns before the window goes.
  if (closeAfterRun_) QTimer::singleShot(0, this, &QWidget::close);
}

void MainWindow::stopRun() {
  if (running()) pacer_.requestStop();
}

void MainWindow::runNextLine() {
  if (running()) {
    pacer_.nextLine();
    return;
  }
  // Not running: a step-by-step run of its own, at the chosen speed again afterwards.
  const RunSpeed chosen = pacer_.speed();
  pacer_.setSpeed(RunSpeed::kStepByStep);
  // The first press starts the run and shows its first line; each further press runs one.
  runProgram();
  pacer_.setSpeed(chosen);
}

void MainWindow::setRunSpeed(RunSpeed speed) {
  pacer_.setSpeed(speed);
  saveRunSpeed(speed);
  if (speed == RunSpeed::kNoDelay) clearRunningLine();
}

void MainWindow::showRunningEntry(std::uint16_t entry) {
  if (const std::optional<int> line = programEditor->editorLineOfEntry(entry)) {
    programEditor->setRunningLine(*line);
  }
}

void MainWindow::clearRunningLine() { programEditor->clearRunningLine(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (running()) {
    closeAfterRun_ = true;
    pacer_.requestStop();
    event->ignore();
    return;
  }
  closeAfterRun_ = false;
  if (!closeGuard_.mayDiscard()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace app
