#pragma once
// Runs stay on the window's thread, so the field and the editor are only ever touched from
// one thread. The pacer is the window's line observer during a run: it keeps the window alive
// between lines (events are handled at least every kAliveIntervalMs), waits between lines at a
// slower speed or for the pupil's next press in a step-by-step run, shows the line about to
// run, and ends the run once a stop was asked for.
#include <QElapsedTimer>
#include <cstdint>
#include <functional>

#include "app/run_speed.h"
#include "interp/line_observer.h"

class QEventLoop;

namespace app {

class RunPacer : public interp::LineObserver {
 public:
  static constexpr int kAliveIntervalMs = 20;

  // showLine gets the entry about to run, at every speed but kNoDelay.
  explicit RunPacer(std::function<void(std::uint16_t entry)> showLine);

  RunSpeed speed() const { return speed_; }
  // Takes effect at the next line, also in a run under way.
  void setSpeed(RunSpeed speed);

  // A run begins or ends; a stop asked for before begin() does not carry over.
  void begin();
  void end();

  // Ends the run before its next line; a wait under way ends at once.
  void requestStop();
  // Lets one more line run in a step-by-step run; a run at another speed pauses at its next
  // line from then on.
  void nextLine();
  // True while a step-by-step run waits for the pupil.
  bool waitingForNextLine() const { return waitingForNextLine_; }

  bool beforeLine(std::uint16_t index) override;

 private:
  // Handles events until ms have passed or the wait is ended.
  void waitFor(int ms);
  void waitForNextLine();
  void endWait();

  std::function<void(std::uint16_t)> showLine_;
  RunSpeed speed_ = RunSpeed::kNoDelay;
  bool stopRequested_ = false;
  bool waitingForNextLine_ = false;
  int linesGranted_ = 0;
  static constexpr int kLinesPerClockRead = 16;
  int linesSinceClock_ = 0;
  QElapsedTimer sinceEvents_;
  QEventLoop* wait_ = nullptr;
};

}  // namespace app
