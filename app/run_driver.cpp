#include "app/run_driver.h"

#include <utility>

namespace app {
namespace {

// The clock is read every few lines only: no line takes long enough for a few of them to
// overrun the slice noticeably (the slowest, a step, repaints a few cells).
constexpr int kLinesPerClockRead = 8;

}  // namespace

RunDriver::RunDriver(std::function<void(std::optional<std::uint16_t>)> showLine, QObject* parent)
    : QObject(parent), showLine_(std::move(showLine)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &RunDriver::tick);
}

RunDriver::~RunDriver() = default;

void RunDriver::start(std::unique_ptr<interp::Run> run, Pace pace, Finished finished) {
  run_ = std::move(run);
  finished_ = std::move(finished);
  pace_ = pace;
  endIfFinished();
  if (run_ == nullptr) return;
  if (effectiveSpeed() != RunSpeed::kNoDelay) showLine_(run_->nextEntry());
  schedule();
}

RunSpeed RunDriver::effectiveSpeed() const {
  if (pace_ == Pace::kFullSpeed) return RunSpeed::kNoDelay;
  return speedOfThisRun_.value_or(speed_);
}

void RunDriver::setSpeed(RunSpeed speed) {
  speed_ = speed;
  speedOfThisRun_.reset();
  if (run_ == nullptr) return;
  showLine_(effectiveSpeed() == RunSpeed::kNoDelay ? std::nullopt : run_->nextEntry());
  schedule();
}

void RunDriver::setSpeedOfThisRun(RunSpeed speed) { speedOfThisRun_ = speed; }

bool RunDriver::waitingForNextLine() const {
  return run_ != nullptr && effectiveSpeed() == RunSpeed::kStepByStep;
}

// Arms the timer for the next tick at the pace in force; a step-by-step run waits untimed.
void RunDriver::schedule() {
  timer_.stop();
  if (run_ == nullptr) return;
  const RunSpeed speed = effectiveSpeed();
  if (speed == RunSpeed::kStepByStep) return;
  timer_.start(lineDelayMs(speed));
}

void RunDriver::tick() {
  if (run_ == nullptr) return;
  if (effectiveSpeed() == RunSpeed::kNoDelay) {
    runSlice();
  } else {
    runOneLine();
  }
  if (run_ != nullptr) schedule();
}

void RunDriver::runSlice() {
  QElapsedTimer slice;
  slice.start();
  if (run_ == nullptr) return;
  for (int lines = 1; !run_->finished(); ++lines) {
    run_->advance();
    if (lines % kLinesPerClockRead == 0 && slice.elapsed() >= kSliceMs) break;
  }
  endIfFinished();
}

void RunDriver::runOneLine() {
  if (run_ == nullptr) return;
  run_->advance();
  endIfFinished();
  if (run_ != nullptr) showLine_(run_->nextEntry());
}

void RunDriver::stop() {
  if (run_ == nullptr) return;
  run_->stop();
  endIfFinished();
}

void RunDriver::nextLine() {
  // Undo, a replay and a check are never paced.
  if (run_ == nullptr || pace_ == Pace::kFullSpeed) return;
  if (effectiveSpeed() != RunSpeed::kStepByStep) {
    // The pupil wants to look closer: the run waits at its next line from now on.
    speedOfThisRun_ = RunSpeed::kStepByStep;
    timer_.stop();
    showLine_(run_->nextEntry());
    return;
  }
  runOneLine();
}

void RunDriver::pause() {
  if (run_ == nullptr || pace_ == Pace::kFullSpeed || waitingForNextLine()) return;
  speedOfThisRun_ = RunSpeed::kStepByStep;
  timer_.stop();
  showLine_(run_->nextEntry());
}

void RunDriver::resume() {
  if (run_ == nullptr || !waitingForNextLine()) return;
  speedOfThisRun_ = speed_ == RunSpeed::kStepByStep ? std::optional(RunSpeed::kFast) : std::nullopt;
  if (effectiveSpeed() == RunSpeed::kNoDelay) showLine_(std::nullopt);
  schedule();
}

bool RunDriver::showsLines(Pace pace) const {
  return pace == Pace::kChosenSpeed && speedOfThisRun_.value_or(speed_) != RunSpeed::kNoDelay;
}

void RunDriver::finishNow() {
  if (run_ == nullptr) return;
  timer_.stop();
  while (!run_->finished()) run_->advance();
  endIfFinished();
}

// Hands a finished run to its caller. The driver lets go of it first, so that the caller may
// start the next run from inside finished.
void RunDriver::endIfFinished() {
  if (run_ == nullptr || !run_->finished()) return;
  timer_.stop();
  const std::unique_ptr<interp::Run> run(run_.release());
  Finished finished = std::move(finished_);
  speedOfThisRun_.reset();
  showLine_(std::nullopt);
  if (finished) finished(*run);
}

}  // namespace app
