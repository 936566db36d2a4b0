// The main window around a run: the lock while a run is held, stop, pacing, the running line
// shown, and the callers that go on once their run has finished.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/inspector_window.h"
#include "app/main_window.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "interp/run_command.h"

namespace app {

void MainWindow::runProgram() {
  startRun(std::make_unique<interp::Run>(host_, runState_), RunDriver::Pace::kChosenSpeed);
}

void MainWindow::replayLoadedProject() {
  replayStopped_ = false;
  startRun(std::make_unique<interp::Run>(host_, runState_), RunDriver::Pace::kFullSpeed,
           [this](const interp::Run& run) { replayStopped_ = run.outcome().stoppedByPupil(); });
}

void MainWindow::undoLastCommand() {
  finishStoppedReplay();
  if (std::unique_ptr<interp::Run> run = interp::Run::undo(host_, runState_)) {
    startRun(std::move(run), RunDriver::Pace::kFullSpeed);
  }
}

// Drawing the rest of the replay keeps the pupil's text whole: cutting the text to what ran
// would lose the commands that never ran, and a save would then lose them for good.
void MainWindow::finishStoppedReplay() {
  if (!replayStopped_) return;
  replayStopped_ = false;
  if (world_.workingMode() != field::WorkingMode::kManual) return;
  interp::Run replay(host_, runState_);
  interp::finishRun(replay);
  lesson_.setLastOutcome(replay.outcome());
}

void MainWindow::startRun(std::unique_ptr<interp::Run> run, RunDriver::Pace pace,
                          RunFinished then) {
  // Every run of the window keeps its trace: the field then explains itself afterwards.
  run->record();
  lesson_.setTrace(run->trace());
  clearExplanation();
  const bool finishedAtOnce = run->finished();
  // The arrow stands on the start point from the run's first moment at the paced speeds, and
  // after a check that let no line run; at "Без задержки" a run shows it after its first move.
  if (driver_.showsLines(pace) || (finishedAtOnce && !run->outcome().errorLine.empty())) {
    showMarker();
  }
  if (!finishedAtOnce) setLocked(true);
  driver_.start(std::move(run), pace, [this, then = std::move(then)](const interp::Run& done) {
    runFinished(done, then);
  });
  // Held, the run has no timeline yet; one that finished at once has been given its own.
  if (running()) traceChanged();
  updateRunLook();
}

void MainWindow::runFinished(const interp::Run& run, const RunFinished& then) {
  lesson_.setLastOutcome(run.outcome());
  traceText_ = programEditor->toPlainText();
  setLocked(false);
  traceChanged();
  if (closing_) return;
  if (!run.outcome().fault.empty()) {
    dialogs_.showError(this, files::toQString(files::errorBoxText(run.outcome().fault)));
    return;
  }
  // Called from the driver's timer: nothing a continuation throws may reach the event loop.
  if (then) guardedAlways([&] { then(run); });
}

// The one place a held run locks the lesson: every command that could change it is disabled
// here and refused by guarded(), whatever its caller forgot.
void MainWindow::setLocked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  if (locked) {
    focusBeforeRun_ = QApplication::focusWidget();
  } else {
    showRunningEntry(std::nullopt);
  }
  for (QAction* action : lockedDuringRun_) action->setEnabled(!locked);
  stopAction_->setEnabled(locked);
  for (QPushButton* b : {stepButton, turnButton, jumpButton}) b->setEnabled(!locked);
  runButton->setText(locked ? QStringLiteral("Стоп") : QStringLiteral("Выполнить"));
  programEditor->setReadOnly(locked || world_.workingMode() == field::WorkingMode::kManual);
  // The locked buttons gave the focus away; a keyboard user goes on where they were.
  if (!locked && focusBeforeRun_ && focusBeforeRun_->isVisible() && focusBeforeRun_->isEnabled()) {
    focusBeforeRun_->setFocus();
  }
  updateRunLook();
  if (inspector_ != nullptr) inspector_->setTimelineEnabled(!locked);
  if (runningChanged) runningChanged(locked);
}

void MainWindow::stopRun() { driver_.stop(); }

void MainWindow::togglePause() {
  if (driver_.waitingForNextLine()) {
    driver_.resume();
  } else {
    driver_.pause();
  }
  updateRunLook();
}

void MainWindow::updateRunLook() {
  const bool waiting = driver_.waitingForNextLine();
  if (driver_.running()) {
    runButton->setText(waiting ? QStringLiteral("Пауза: F8 — следующая строка, F6 — продолжить")
                               : QStringLiteral("Стоп"));
  }
  pauseAction_->setText(waiting ? QStringLiteral("Продолжить") : QStringLiteral("Пауза"));
  pauseAction_->setEnabled(driver_.pausable());
}

void MainWindow::runNextLine() {
  if (running()) {
    driver_.nextLine();
    updateRunLook();
    return;
  }
  // Not running: a step-by-step run of its own, the chosen speed staying as it is. The first
  // press starts the run and shows its first line; each further press runs one.
  guarded([this] {
    auto run = std::make_unique<interp::Run>(host_, runState_);
    driver_.setSpeedOfThisRun(RunSpeed::kStepByStep);
    startRun(std::move(run), RunDriver::Pace::kChosenSpeed);
  });
}

void MainWindow::setRunSpeed(RunSpeed speed) {
  lesson_.setSpeed(speed);
  driver_.setSpeed(speed);
  updateRunLook();
  saveRunSpeed(speed);
}

void MainWindow::showRunningEntry(std::optional<std::uint16_t> entry) {
  if (running()) refreshInspector();
  if (entry) {
    if (const std::optional<int> line = programEditor->editorLineOfEntry(*entry)) {
      programEditor->setRunningLine(*line);
      return;
    }
  }
  programEditor->clearRunningLine();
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
