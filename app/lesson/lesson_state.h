#pragma once
// The lesson as one value: everything a window shows of it, told to the window after each
// change. Nothing in it is read back from a widget.
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/lesson/run_speed.h"
#include "field/drawing.h"
#include "interp/run.h"
#include "interp/trace.h"

namespace app {

// The error line under the field, as the run made it: its text, number and entry.
using LessonError = interp::ErrorMessage;

enum class RunPhase : std::uint8_t {
  kIdle,     // no run is held
  kGoing,    // a run is held and goes on by itself
  kWaiting,  // a run is held and waits before its next line, for F8 or F6
};

// What the last "Проверить" said of the drawing, in a line fit for paper.
struct CheckVerdict {
  std::uint16_t task = 0;
  QString text;
};

struct LessonState {
  std::string title;  // above the field, Windows-1251
  // The program text has not changed since it was last saved, loaded or made new.
  bool saved = true;
  std::optional<std::uint16_t> task;  // none for "Нет задачи"
  RunSpeed speed = RunSpeed::kNoDelay;
  RunPhase phase = RunPhase::kIdle;
  // The held run goes at the chosen speed, so that it may be paused (undo, a replay and a
  // check go at full speed).
  bool pausable = false;
  // The entry about to run, at the paced speeds; none otherwise.
  std::optional<std::uint16_t> runningEntry;
  LessonError error;
  // What the last run (a program's, undo's, a replay's or a check's) came to; none before the
  // first run and after a new project.
  std::optional<interp::RunOutcome> lastOutcome;
  // The trace of the run that drew the field as it stands (growing while that run goes on);
  // null once a command outside a run has changed the field, or the program text has changed
  // since, so that its lines no longer name the pupil's lines.
  std::shared_ptr<interp::Trace> trace;
  // The timeline's position while an earlier one is shown; none at the end, the field as it
  // stands.
  std::optional<std::uint32_t> position;
  // The lines the last run executed, as the inspector and the field's description tell them;
  // it stays when the trace goes.
  std::uint64_t executedLines = 0;
  // The last check's verdict while the field and the program are still the ones it judged:
  // none after any other run, an edit, a button, a reset or another task.
  std::optional<CheckVerdict> verdict;

  bool running() const { return phase != RunPhase::kIdle; }
  // The position the field explains: the timeline's, or the end of the trace.
  std::uint32_t shownPosition() const { return position.value_or(trace ? trace->lineCount() : 0); }
};

// What changed in the state, told with it.
enum Change : unsigned {
  kTitleChanged = 1U << 0,
  kSavedChanged = 1U << 1,
  kTaskChanged = 1U << 2,
  kSpeedChanged = 1U << 3,
  kRunChanged = 1U << 4,  // phase, pausable
  kRunningEntryChanged = 1U << 5,
  kErrorChanged = 1U << 6,
  kTraceChanged = 1U << 7,  // the trace kept or dropped, or the last outcome
  kPositionChanged = 1U << 8,
  kProjectReset = 1U << 9,  // a new project or a load: the world's mode and field afresh
};
using Changes = unsigned;

// A command the lesson would not carry out, and why.
struct Refusal {
  enum class Reason : std::uint8_t {
    kRunHeld,       // a run is held: nothing that changes the lesson starts meanwhile
    kNoTask,        // "Проверить" with no task chosen
    kNoReference,   // "Проверить" for a task with no reference solution
    kNothingShown,  // the timeline with no trace to show
    kFailed,        // the command failed: text is the error box's message
  };
  Reason reason;
  QString text;  // what the pupil is told; empty for the refusals shown by no box
};
using Refused = std::optional<Refusal>;

// What a finished run has to say in a box.
struct Answer {
  enum class Kind : std::uint8_t {
    kFault,    // the run failed outside the pupil's program: the error box
    kVerdict,  // "Проверить"'s answer
  };
  Kind kind = Kind::kFault;
  QString text;
  // A verdict that compared the drawing with the reference: the segments it lacks and the
  // ones it has too many, in grid units.
  bool judged = false;
  std::vector<field::UnitSegment> missing;
  std::vector<field::UnitSegment> extra;
};

}  // namespace app
