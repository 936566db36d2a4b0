#pragma once
// The lesson a pupil works on, apart from the widgets that show it: the project title, whether
// the program text is saved, the world (field and executor), the chosen task, the run speed and
// what the last run came to. Widgets show it and send commands to it; nothing here is read
// back from a widget. It uses no QtWidgets, so the lesson's commands are tested without a
// window.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/run_speed.h"
#include "field/program_text.h"
#include "field/world.h"
#include "interp/run.h"

namespace app {

class Lesson {
 public:
  // text is the program text the world records into in manual mode.
  explicit Lesson(field::ProgramText& text);

  field::World& world() { return world_; }
  const field::World& world() const { return world_; }

  // The project title above the field, Windows-1251.
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);

  // The program text has not changed since it was last saved, loaded or made new.
  bool saved() const { return saved_; }
  void setSaved(bool saved) { saved_ = saved; }

  // The task on the task panel; none for "Нет задачи".
  std::optional<std::uint16_t> task() const { return task_; }
  void setTask(std::optional<std::uint16_t> task) { task_ = task; }

  RunSpeed speed() const { return speed_; }
  void setSpeed(RunSpeed speed) { speed_ = speed; }

  // What the last run (a program's, undo's, a replay's or a check's) came to; none before the
  // first run and after a new project.
  const std::optional<interp::RunOutcome>& lastOutcome() const { return lastOutcome_; }
  void setLastOutcome(const interp::RunOutcome& outcome) { lastOutcome_ = outcome; }
  void forgetLastOutcome() {
    lastOutcome_.reset();
    trace_.reset();
  }

  // The trace of the run that drew the field as it stands (growing while that run goes on);
  // null once a command outside a run has changed the field, or the program text has changed
  // since, so that its lines no longer name the pupil's lines.
  const std::shared_ptr<interp::Trace>& trace() const { return trace_; }
  void setTrace(std::shared_ptr<interp::Trace> trace) { trace_ = std::move(trace); }
  void forgetTrace() { trace_.reset(); }

  // Told after the title has changed, so that its label shows it.
  std::function<void(const std::string&)> titleChanged;

 private:
  field::World world_;
  std::string title_;
  bool saved_ = true;
  std::optional<std::uint16_t> task_;
  RunSpeed speed_ = RunSpeed::kNoDelay;
  std::optional<interp::RunOutcome> lastOutcome_;
  std::shared_ptr<interp::Trace> trace_;
};

}  // namespace app
