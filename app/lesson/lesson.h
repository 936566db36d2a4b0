#pragma once
// The lesson a pupil works on, and the one place that changes it. Every command that changes
// the lesson (a run, the next line, pause, stop, undo, the check, the three buttons, a load, a
// reset, the task, the timeline, "the text was edited") is a method here that answers with a
// refusal or nothing; while a run is held every one of them is refused in admit(). Runs are
// paced by a Clock, and what changed is told to a LessonView: no widget here, so the lesson's
// commands are tested without a window, on a hand clock.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lesson/announcements.h"
#include "app/lesson/clock.h"
#include "app/lesson/lesson_state.h"
#include "field/program_text.h"
#include "field/world.h"
#include "interp/run.h"
#include "interp/run_host.h"

namespace app {

// What a window shows of the lesson, told after each change; it never asks.
class LessonView {
 public:
  virtual ~LessonView() = default;
  // The field's image changed as a whole (cleared, a fresh grid): shown at once, without the
  // arrow.
  virtual void fieldRedrawn() = 0;
  // The executor stepped, jumped or turned: the new segment and the arrow are shown.
  virtual void executorMoved() = 0;
  virtual void stateChanged(const LessonState& state, Changes changes) = 0;
  // A finished run has something to say in a box.
  virtual void answered(const Answer& answer) = 0;
};

class Lesson : private interp::RunHost {
 public:
  // How long a slice at full speed may run before the window gets its events again.
  static constexpr int kSliceMs = 8;

  // text is the program text the world records into in manual mode.
  Lesson(field::ProgramText& text, Clock& clock, LessonView& view);
  ~Lesson() override;
  Lesson(const Lesson&) = delete;
  Lesson& operator=(const Lesson&) = delete;

  const LessonState& state() const { return state_; }
  field::World& world() override { return world_; }
  const field::World& world() const { return world_; }
  // The normalized lines of the last run, never shown.
  const lang::LineList& lines() const { return runState_.lines; }

  // The one refusal of a held run. Every command below asks it first; a window asks it too
  // for its own commands that change the lesson (the project files, the settings). Admitted,
  // the field shows the end of the last run again, not a timeline's earlier position.
  Refused admit();

  // "Выполнить": a run at the chosen speed, held and paced by the clock.
  Refused run();
  // F8: in a held run, the next line (a run going on by itself waits from then on); with no
  // run, a step-by-step run of its own, the chosen speed staying as it is.
  Refused nextLine();
  // "Пауза" and "Продолжить": a paced run waits before its next line, or goes on at the
  // chosen speed ("Быстро" when that is "По шагам", which would only wait again).
  void togglePause();
  // Ends the held run before its next line.
  void stop();
  // Undo in manual mode: the last command taken back and the rest drawn again, at full speed.
  Refused undo();
  // "Проверить": the program runs at full speed and is judged once it has finished.
  Refused check();
  // The three command buttons: the executor moves as a program's command moves it.
  enum class Button : std::uint8_t { kStep, kTurn, kJump };
  Refused press(Button button);
  // The new-project reset with what settings() gives; the start program is in the text
  // before the settings are read, and stays there when they fail.
  Refused reset(const std::function<field::Settings()>& settings);
  // A project: the reset with settings(), then its lines; a manual-mode project's commands
  // are drawn again at full speed.
  Refused load(const std::function<field::Settings()>& settings,
               const std::vector<std::string>& lines);
  // The task on the task panel; loadTask shows it (and throws when it cannot be read, leaving
  // no task chosen).
  Refused chooseTask(std::optional<std::uint16_t> task, const std::function<void()>& loadTask = {});
  // The timeline: the field after position executed lines of the last run; the line count
  // or more is its end.
  Refused goToPosition(std::uint32_t position);
  // The pupil changed the program text: the trace no longer names its lines.
  void textEdited();
  // The program text was saved, loaded or made new (true), or changed since (false).
  void setSaved(bool saved);
  void setTitle(const std::string& title) override;
  void setSpeed(RunSpeed speed);
  // Sets the world's working mode, as the settings dialog does before its reset.
  Refused setWorkingMode(field::WorkingMode mode);

  // Where the lesson says what changed, for a screen reader: after every command of a button
  // or of a paced run, at a run's end, stop or error, at each line a step-by-step run waits
  // before, and at the check's verdict. A run at full speed says only how it ended.
  void setAnnouncer(std::function<void(const QString&)> announce) {
    announce_ = std::move(announce);
  }

  // Runs what is left of the held run at once, without waiting for the clock: for callers
  // that need its outcome now.
  void finishRun();

 private:
  enum class Pace : std::uint8_t { kChosenSpeed, kFullSpeed };
  enum class Then : std::uint8_t { kNothing, kCheckTask, kKeepReplayStop, kUndone };

  // interp::RunHost: a run's commands move the lesson's executor and tell the view.
  field::ProgramText& editor() override { return text_; }
  void repaintField() override { view_.fieldRedrawn(); }
  void setError(const interp::ErrorMessage& error) override;
  void step() override;
  void turn() override;
  void jump() override;
  bool edgeAhead() const override { return world_.edgeAhead(); }

  // Runs f, answering its exception as the error box's refusal.
  Refused failing(const std::function<void()>& f);
  interp::RunHost& host() { return *this; }
  void startRun(std::unique_ptr<interp::Run> run, Pace pace, Then then);
  void endIfFinished();
  void answerCheck(const interp::RunOutcome& outcome, std::uint16_t task);
  void finishStoppedReplay();
  void forgetTrace();
  RunSpeed effectiveSpeed() const;
  void schedule();
  void tick();
  void runSlice();
  void runOneLine();
  void showNextLine();
  void updatePhase();
  void notify(Changes changes);
  void announce(const QString& words) const;
  void moved(Move move, QPoint cellBefore) const;
  void answerVerdict(const Answer& answer);

  field::ProgramText& text_;
  Clock& clock_;
  LessonView& view_;
  std::function<void(const QString&)> announce_;
  field::World world_;
  interp::RunState runState_;
  LessonState state_;
  std::unique_ptr<interp::Run> run_;
  Pace pace_ = Pace::kChosenSpeed;
  Then then_ = Then::kNothing;
  std::uint16_t checkedTask_ = 0;
  // The speed of the held run alone, until it ends: F8 and "Пауза" make it "По шагам".
  std::optional<RunSpeed> speedOfThisRun_;
  // The pupil stopped the replay of a loaded manual-mode project part-way.
  bool replayStopped_ = false;
  // Commands drawn outside a held run but at full speed say nothing each.
  bool quiet_ = false;
};

}  // namespace app
