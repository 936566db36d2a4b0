#include "app/run_pacer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <utility>

namespace app {

RunPacer::RunPacer(std::function<void(std::uint16_t)> showLine) : showLine_(std::move(showLine)) {}

void RunPacer::setSpeed(RunSpeed speed) {
  speed_ = speed;
  // Leaving step-by-step mid-run lets the waiting line go on at the new pace.
  if (speed != RunSpeed::kStepByStep && waitingForNextLine_) endWait();
}

void RunPacer::begin() {
  stopRequested_ = false;
  waitingForNextLine_ = false;
  linesGranted_ = 0;
  linesSinceClock_ = 0;
  sinceEvents_.start();
}

void RunPacer::end() {
  waitingForNextLine_ = false;
  linesGranted_ = 0;
}

void RunPacer::requestStop() {
  stopRequested_ = true;
  endWait();
}

void RunPacer::nextLine() {
  if (speed_ != RunSpeed::kStepByStep) {
    speed_ = RunSpeed::kStepByStep;
    return;
  }
  ++linesGranted_;
  endWait();
}

bool RunPacer::beforeLine(std::uint16_t index) {
  if (stopRequested_) return false;
  if (speed_ == RunSpeed::kNoDelay) {
    // The clock is read every few lines only and events are handled only when the interval is
    // up, so the default speed stays what it was. No line takes long enough for a few of them
    // to overrun the interval noticeably: the slowest, a step, repaints a few cells.
    if (++linesSinceClock_ < kLinesPerClockRead) return true;
    linesSinceClock_ = 0;
    if (sinceEvents_.elapsed() >= kAliveIntervalMs) {
      QCoreApplication::processEvents();
      sinceEvents_.restart();
    }
    return !stopRequested_;
  }
  if (showLine_) showLine_(index);
  if (speed_ == RunSpeed::kStepByStep) {
    waitForNextLine();
  } else {
    waitFor(lineDelayMs(speed_));
  }
  sinceEvents_.restart();
  return !stopRequested_;
}

void RunPacer::waitFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  wait_ = &loop;
  loop.exec();
  wait_ = nullptr;
}

void RunPacer::waitForNextLine() {
  while (!stopRequested_ && speed_ == RunSpeed::kStepByStep && linesGranted_ == 0) {
    waitingForNextLine_ = true;
    QEventLoop loop;
    wait_ = &loop;
    // The application quitting (the desktop logging out) ends every loop: the run stops too.
    if (loop.exec() != 0) stopRequested_ = true;
    wait_ = nullptr;
    waitingForNextLine_ = false;
    if (QCoreApplication::closingDown()) stopRequested_ = true;
  }
  if (linesGranted_ > 0) --linesGranted_;
}

void RunPacer::endWait() {
  if (wait_ != nullptr) wait_->exit(0);
}

}  // namespace app
