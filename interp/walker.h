#pragma once
// The program-mode walk over the line list: the line dispatch and the statement handlers
// (loops, calls, branches), with the stops that keep a runaway program from hanging.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "field/world.h"
#include "interp/executor.h"
#include "interp/line_observer.h"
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
  std::uint16_t loopLines = 250;  // lines one loop statement may run, all passes together
  // Statements running inside one another (calls, loops, branches): each holds a few
  // hundred bytes of stack, and this many still fit an 8 MiB stack under AddressSanitizer.
  std::uint32_t nesting = 10000;
  std::uint64_t executedLines = 2'000'000;  // lines dispatched by the whole run
  // Lines read by the walkers, passed-over ones included, so that a program that keeps
  // skipping long bodies ends as surely as one that keeps running them.
  std::uint64_t readLines = 100'000'000;
};

// Where a run stopped on its own: an error-line message kind and the line it names.
struct RunStop {
  lang::ErrorKind kind;
  std::uint16_t index;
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

// "Если впереди не край" runs its then- and else-parts as blocks; "Если впереди край" tests
// each then- and else-line on its own.
enum class BranchKind { kIfNoEdge, kIfEdge };

class Walker {
 public:
  Walker(Executor& executor, const field::World& world, const lang::LineList& lines,
         const lang::ProcedureTable& procedures, RunLimits limits = {},
         LineObserver* observer = nullptr);

  // The top-level walk from line start up to, not including, the last line of the list.
  // Returns normally after a RunStop was recorded; throws ListIndexError on a read past
  // the end; an exception of the executor passes through.
  void run(std::uint16_t start);

  const std::optional<RunStop>& stop() const { return stop_; }
  std::uint64_t executedLines() const { return executed_; }

 private:
  struct Stopped {};  // unwinds the walkers once stop_ is set

  // Each handler below takes the index of a statement's first inner line and returns
  // the index after which the walker that dispatched it goes on.
  std::uint16_t dispatch(std::string_view text, std::uint16_t i);
  std::uint16_t runLoop(std::uint16_t first);
  void callProcedure(std::string_view line, std::uint16_t i);
  std::uint16_t runBranch(std::uint16_t first, BranchKind kind);

  std::uint16_t ifNoEdge(std::uint16_t first);
  std::uint16_t ifEdge(std::uint16_t first);
  void dispatchSingle(std::string_view text, std::uint16_t i);
  // Counts one dispatched line against the run budget; halts the run past it.
  void countExecuted(std::uint16_t i);
  std::uint16_t skipPart(std::uint16_t j, bool stopAtElse);
  std::uint16_t closingOf(std::uint16_t header);
  std::uint16_t skipLoopBody(std::uint16_t first);
  std::uint16_t loopPass(std::uint16_t first, std::uint16_t& count);

  void beginCall(std::uint16_t slot, std::uint16_t i);
  void endCall();
  void enter(std::uint16_t at);
  void leave() { --nesting_; }
  const std::string& line(std::uint16_t j);
  [[noreturn]] void halt(lang::ErrorKind kind, std::uint16_t index);

  Executor& executor_;
  const field::World& world_;
  const lang::LineList& lines_;
  const lang::ProcedureTable& procedures_;
  const RunLimits limits_;
  LineObserver* const observer_;

  std::uint32_t nesting_ = 0;
  std::uint64_t executed_ = 0;
  std::uint64_t read_ = 0;
  // Procedure slot, position and heading of every call still running.
  std::unordered_set<ActiveCall, ActiveCallHash> activeCalls_;
  std::vector<ActiveCall> callStack_;
  std::optional<RunStop> stop_;
};

}  // namespace interp
