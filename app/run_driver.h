#pragma once
// Advances the window's run from a timer on the window's own thread, so the field and the
// editor are only ever touched from one thread and no run ever waits inside a nested event
// loop: between slices of a run the window handles its events as at any other time.
//
// At "Без задержки" (and for the runs that always go at full speed: undo, a project's replay
// and "Проверить") each tick runs lines for about one frame, so the window repaints every
// frame. At "Быстро" and "Медленно" each tick runs one line after the line's delay; at
// "По шагам" a line runs for each nextLine().
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/run_speed.h"
#include "interp/run.h"

namespace app {

class RunDriver : public QObject {
  Q_OBJECT
 public:
  // How long a slice at full speed may run before the window gets its events again.
  static constexpr int kSliceMs = 8;

  enum class Pace { kChosenSpeed, kFullSpeed };
  using Finished = std::function<void(const interp::Run& run)>;

  // showLine gets the entry about to run at the paced speeds, and none when no line is shown.
  explicit RunDriver(std::function<void(std::optional<std::uint16_t> entry)> showLine,
                     QObject* parent = nullptr);
  ~RunDriver() override;

  // Holds run and advances it; finished is told once it has finished, on its own, stopped or
  // failed, and the driver holds no run from then on. A run that has already finished (a
  // check error) is reported at once.
  void start(std::unique_ptr<interp::Run> run, Pace pace, Finished finished);
  bool running() const { return run_ != nullptr; }
  // The run may be paused: it goes at the chosen speed, not at full speed.
  bool pausable() const { return run_ != nullptr && pace_ == Pace::kChosenSpeed; }

  RunSpeed speed() const { return speed_; }
  // Takes effect at once, also in a run under way: "По шагам" pauses it before its next line,
  // another speed goes on at that pace.
  void setSpeed(RunSpeed speed);
  // The speed of this one run, until it ends; the chosen speed stays.
  void setSpeedOfThisRun(RunSpeed speed);

  // Ends the run before its next line.
  void stop();
  // Runs one line of a run that waits for it; a run at another pace pauses before its next
  // line from then on.
  void nextLine();
  // A paced run waits for nextLine().
  bool waitingForNextLine() const;
  // "Пауза": the run waits before its next line, for nextLine() or resume().
  void pause();
  // "Продолжить": the run goes on at the chosen speed, or at "Быстро" when the chosen speed is
  // "По шагам" (which would only wait again).
  void resume();
  // Whether a run started now with pace shows the line about to run (the paced speeds).
  bool showsLines(Pace pace) const;
  // Runs what is left at once, without giving the window its events: for a run whose result
  // is needed now.
  void finishNow();

 private:
  void schedule();
  void tick();
  void runSlice();
  void runOneLine();
  void endIfFinished();
  RunSpeed effectiveSpeed() const;

  std::function<void(std::optional<std::uint16_t>)> showLine_;
  QTimer timer_;
  std::unique_ptr<interp::Run> run_;
  Finished finished_;
  Pace pace_ = Pace::kChosenSpeed;
  RunSpeed speed_ = RunSpeed::kNoDelay;
  std::optional<RunSpeed> speedOfThisRun_;
};

}  // namespace app
