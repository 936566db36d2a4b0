#pragma once
// A run the program holds: "Выполнить", undo or a project's replay as a value that is
// advanced one executed line at a time, can be stopped between any two lines, and tells its
// outcome. A window advances it from its own timer; headless callers advance it until it has
// finished (finishRun). The interpreter never waits for anything.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "interp/run_host.h"
#include "interp/trace.h"
#include "interp/walker.h"

namespace interp {

// Where the executor stood when the run ended.
struct ExecutorState {
  std::int32_t x = 0;  // pen position, pixels
  std::int32_t y = 0;
  field::Heading heading = field::Heading::kRight;
  std::uint16_t cellSize = 0;
  bool operator==(const ExecutorState&) const = default;
};

// What a run came to, read once it has finished.
struct RunOutcome {
  // The error line as the run left it: a message of the syntax check, of the procedure
  // collection or of the walk; empty for a run that went to its end.
  std::string errorLine;
  std::optional<std::uint16_t> errorKind;   // its number; none for no message
  std::optional<std::uint16_t> faultEntry;  // the entry errorLine names
  // A stop of the walk itself: its message kind and the entry it names. A stop by the pupil
  // is kStoppedByPupil at the entry that was about to run.
  std::optional<RunStop> stop;
  // What the error box shows when the run failed outside the pupil's program (a walk past
  // the end of the line list, an exception of the host); empty otherwise.
  std::string fault;
  // The title a program header set; none when the run took no title.
  std::optional<std::string> title;
  ExecutorState executor;
  // Lines the run executed, as Run::executedLines() counts them.
  std::uint64_t executedLines = 0;

  bool stoppedByPupil() const { return stop && stop->kind == lang::kStoppedByPupil; }
  // Ran to its end with no message of any kind.
  bool clean() const { return errorLine.empty() && fault.empty(); }
};

class Run {
 public:
  // "Выполнить": clears the field, checks the editor text and stands before its first line.
  // Throws field::CellSizeError before anything changes when the cell size cannot be drawn.
  Run(RunHost& host, RunState& state, const RunLimits& limits = {});
  // Undo in manual mode: removes the command before "конец" and stands before the first line
  // of a run of the rest as a program; manual mode is back once the run has finished (or is
  // dropped). Null when there is nothing to take back. Throws field::CellSizeError before the
  // text changes when the cell size cannot be drawn.
  static std::unique_ptr<Run> undo(RunHost& host, RunState& state, const RunLimits& limits = {});

  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  bool finished() const { return finished_; }
  // The line-list entry about to run; none once the run has finished.
  std::optional<std::uint16_t> nextEntry() const;
  // Runs exactly one executed line and stands before the next. A failure ends the run: its
  // message goes to outcome().fault and the exception is kept in failure(), never thrown.
  void advance();
  // Ends the run before the line about to run, with the pupil's stop message naming it.
  void stop();

  // The lines executed so far: every line that ran, headers, calls and a manual replay's
  // commands included; the line about to run is not yet one. The one count of a run: the
  // outcome keeps it and a trace recorded from the first line holds as many lines.
  std::uint64_t executedLines() const { return walker_.executedLines(); }

  // Keeps a trace of every line this run executes from now on: which line drew each segment,
  // the field and the executor after any number of lines. Called before the first advance().
  void record();
  // The trace kept so far; null unless record() was called.
  const std::shared_ptr<Trace>& trace() const { return trace_; }

  const RunOutcome& outcome() const { return outcome_; }
  // The exception that ended the run, for callers that pass it on; null otherwise.
  std::exception_ptr failure() const { return failure_; }

 private:
  enum class Mode : std::uint8_t { kProgram, kManualReplay };
  struct UndoTag {};
  Run(RunHost& host, RunState& state, const RunLimits& limits, UndoTag);

  void start();
  void beginReplay();
  void findNextCommand();
  void fail(const std::exception_ptr& failure);
  void finish();
  void setError(const ErrorMessage& error);

  RunHost& host_;
  RunState& state_;
  Walker walker_;
  Mode mode_ = Mode::kProgram;
  bool finished_ = false;
  // Recorded commands are replayed with the program mode held, so that they are not written
  // into the program text a second time; manual mode is back however the run ends.
  bool restoreManualMode_ = false;
  std::size_t replayIndex_ = 0;
  RunOutcome outcome_;
  std::exception_ptr failure_;
  std::shared_ptr<Trace> trace_;
};

// Advances run until it has finished. Rethrows the run's failure, if any.
void finishRun(Run& run);

}  // namespace interp
