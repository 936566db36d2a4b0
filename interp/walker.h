#pragma once
// The program-mode walk over the line list: the line dispatch and the statement handlers
// (loops, calls, branches), with the stops that keep a runaway program from hanging.
//
// The walk is resumable: it pauses before every executed line, so that a window can pace a
// run from its own timer, show the line about to run and stop between any two lines, and a
// headless caller simply advances until the walk has finished. Nested statements are frames
// on an explicit stack rather than C++ recursion, which also keeps a deep program off the
// machine stack.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "field/heading.h"
#include "interp/executor.h"
#include "interp/trace.h"
#include "lang/messages.h"
#include "lang/normalize.h"
#include "lang/procedures.h"

namespace interp {

// A walk read past the end of the line list. The message is what the error box shows.
class ListIndexError : public std::runtime_error {
 public:
  explicit ListIndexError(std::size_t index);
};

// Limits of one run. A stop reports its kind at the line of the statement at fault.
struct RunLimits {
  // Lines one loop statement may run, all passes together.
  std::uint16_t loopLines = lang::kLoopLineLimit;
  // Statements running inside one another (calls, loops, branches).
  std::uint32_t nesting = 10000;
  std::uint64_t executedLines = lang::kRunLineLimit;  // lines run by the whole run
  // Lines read by the walkers, passed-over ones included, so that a program that keeps
  // skipping long bodies ends as surely as one that keeps running them.
  std::uint64_t readLines = 100'000'000;
};

// Where a run stopped on its own: an error-line message kind and the line it names.
struct RunStop {
  lang::ErrorKind kind;
  std::uint16_t index;
  bool operator==(const RunStop&) const = default;
};

// A call still running: its procedure slot and the position and heading it was entered with.
struct ActiveCall {
  std::uint16_t slot;
  field::Heading heading;
  std::int32_t x;
  std::int32_t y;
  bool operator==(const ActiveCall&) const = default;
};

struct ActiveCallHash {
  std::size_t operator()(const ActiveCall& c) const noexcept;
};

// Whether text is one of the three commands' lines: all a manual replay runs.
bool isCommand(std::string_view text);

class Walker {
 public:
  Walker(Executor& executor, const lang::LineList& lines, const lang::ProcedureTable& procedures,
         RunLimits limits = {});

  // Starts the top-level walk from line start up to, not including, the last line of the
  // list, and goes as far as the first line to execute. Throws ListIndexError on a read
  // past the end; the walk has then finished.
  void begin(std::uint16_t start);
  // Runs the line about to run, then walks on to the next one. A limit reached or an
  // endless loop ends the walk with a stop; ListIndexError and the executor's exceptions
  // pass through, and the walk has then finished.
  void advance();
  // Ends the walk before the line about to run, with the pupil's stop message at it.
  void stopBeforeNextLine();

  bool finished() const { return finished_; }
  // The line-list entry about to run; meaningful while the walk has not finished.
  std::uint16_t nextEntry() const { return pending_.index; }
  const std::optional<RunStop>& stopped() const { return stop_; }
  // The lines run so far, the manual replay's included: a line about to run is not yet one.
  std::uint64_t executedLines() const { return executed_; }

  // The whole walk at once, for callers that need no pauses.
  void run(std::uint16_t start);

  // Runs the command line entry, with text, outside the walk, as a manual replay does: it
  // counts and is recorded as an executed line.
  void runCommandLine(std::uint16_t entry, std::string_view text);

  // Records every line run from now on, with its loop passes and calls; null records nothing.
  void setTrace(Trace* trace) { trace_ = trace; }

 private:
  struct Stopped {};  // unwinds the current advance once stop_ is set

  enum class FrameKind : std::uint8_t { kBlock, kLoop, kIfNoEdge, kIfEdge };
  // Each frame is one statement under way; phase says where its walk resumes.
  struct Frame {
    explicit Frame(FrameKind k) : kind(k) {}
    FrameKind kind;
    std::uint8_t phase = 0;
    bool passed = false;       // a loop: some pass has run
    bool endsCall = false;     // a block: a procedure body, whose end ends the call
    std::uint16_t j = 0;       // the line the statement's walk stands on
    std::uint16_t first = 0;   // a loop's first body line
    std::uint16_t last = 0;    // a block's end (not run) and, for a body, the call line after
    std::uint16_t count = 0;   // a loop's lines run over all passes
    std::uint16_t passes = 0;  // a loop's passes begun
    std::string_view s;        // the text of line j as the statement reads it
  };
  // The line a frame asked to run: a loop or branch header opens a statement unless single
  // (a then- or else-line of "Если впереди край", which runs commands and calls only).
  struct Pending {
    std::string_view text;
    std::uint16_t index = 0;
    bool single = false;
  };
  // What resuming a frame came to.
  enum class Resumed : std::uint8_t { kPaused, kDone };

  void walkOn(std::uint16_t result);
  Resumed resume(Frame& f, std::uint16_t result, std::uint16_t& done);
  Resumed resumeBlock(Frame& f, std::uint16_t result, std::uint16_t& done);
  Resumed resumeLoop(Frame& f, std::uint16_t result, std::uint16_t& done);
  Resumed resumeIfNoEdge(Frame& f, std::uint16_t result, std::uint16_t& done);
  Resumed resumeIfEdge(Frame& f, std::uint16_t result, std::uint16_t& done);
  // Runs pending_; true when it opened a statement, false when result holds the line after
  // which its caller goes on. Every executed line runs here: it is counted and recorded, and
  // every command goes to the executor and tells the trace what it did.
  bool runPending(std::uint16_t& result);
  void request(std::string_view text, std::uint16_t i, bool single);
  void pushStatement(FrameKind kind, std::uint16_t j, std::uint16_t header);
  void finishFrame();

  std::uint16_t skipPart(std::uint16_t j, bool stopAtElse);
  std::uint16_t closingOf(std::uint16_t header);
  std::uint16_t skipLoopBody(std::uint16_t first);

  bool beginCall(std::string_view text, std::uint16_t i);
  void endCall();
  void enter(std::uint16_t at);
  void leave() { --nesting_; }
  const std::string& line(std::uint16_t j);
  [[noreturn]] void halt(lang::ErrorKind kind, std::uint16_t index);

  Executor& executor_;
  const lang::LineList& lines_;
  const lang::ProcedureTable& procedures_;
  const RunLimits limits_;

  std::vector<Frame> frames_;
  Pending pending_;
  bool finished_ = true;
  std::uint32_t nesting_ = 0;
  std::uint64_t executed_ = 0;
  std::uint64_t read_ = 0;
  // Procedure slot, position and heading of every call still running.
  std::unordered_set<ActiveCall, ActiveCallHash> activeCalls_;
  std::vector<ActiveCall> callStack_;
  std::optional<RunStop> stop_;
  Trace* trace_ = nullptr;
};

}  // namespace interp
