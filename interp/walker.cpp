#include "interp/walker.h"

#include <functional>

namespace interp {

using lang::beginsWith;
using lang::equals;

namespace {

// Line indices are 16-bit and wrap as such; a wrapped index is out of the list at once,
// as a list holds at most 65535 entries.
std::uint16_t u16(unsigned value) { return static_cast<std::uint16_t>(value); }

bool isBranchHeader(std::string_view text) {
  return equals(text, lang::kIfNoEdge) || equals(text, lang::kIfEdge);
}

// A branch nested inside a part opens a level, also when its header follows "то" or "иначе".
bool opensLevel(std::string_view text) {
  lang::stripPrefix(text, lang::kThen);
  lang::stripPrefix(text, lang::kElse);
  return isBranchHeader(text);
}

}  // namespace

ListIndexError::ListIndexError(std::size_t index)
    : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")") {}

std::size_t ActiveCallHash::operator()(const ActiveCall& c) const noexcept {
  const std::uint64_t place =
      (std::uint64_t{static_cast<std::uint32_t>(c.x)} << 32) | static_cast<std::uint32_t>(c.y);
  const std::uint64_t who = (std::uint64_t{c.slot} << 16) | static_cast<std::uint16_t>(c.heading);
  return std::hash<std::uint64_t>{}(place ^ (who * 0x9E3779B97F4A7C15ull));
}

Walker::Walker(Executor& executor, const field::World& world, const lang::LineList& lines,
               const lang::ProcedureTable& procedures, RunLimits limits, LineObserver* observer)
    : executor_(executor),
      world_(world),
      lines_(lines),
      procedures_(procedures),
      limits_(limits),
      observer_(observer) {}

// The count is read anew at every test, and the last line never runs: in a well-formed
// program it is "конец", and a command written after it stays unrun on purpose.
void Walker::run(std::uint16_t start) {
  try {
    for (std::uint16_t i = start; i != lines_.size() - 1; i = u16(i + 1)) {
      i = dispatch(line(i), i);
    }
  } catch (const Stopped&) {
    // stop_ holds the message; what was drawn so far stays.
  }
}

// The line dispatch: runs text, the line at index i or a then/else-line's command, and
// returns the index after which the walker goes on.
std::uint16_t Walker::dispatch(std::string_view text, std::uint16_t i) {
  if (equals(text, lang::kLoopHeader)) {
    countExecuted(i);
    return runLoop(u16(i + 2));  // line i + 1 is the loop's "нц"
  }
  if (equals(text, lang::kIfNoEdge)) {
    countExecuted(i);
    return runBranch(u16(i + 1), BranchKind::kIfNoEdge);
  }
  if (equals(text, lang::kIfEdge)) {
    countExecuted(i);
    return runBranch(u16(i + 1), BranchKind::kIfEdge);
  }
  dispatchSingle(text, i);
  return i;
}

// Takes the first body line; returns the loop's "кц" line.
std::uint16_t Walker::runLoop(std::uint16_t first) {
  enter(u16(first - 2));
  // One count over all passes, never reset between them: the cap bounds the whole statement.
  std::uint16_t count = 0;
  bool passed = false;
  std::uint16_t j = first;
  // The edge is tested before each pass only: a pass always runs its body to the end.
  while (!executor_.edgeAhead()) {
    j = loopPass(first, count);
    passed = true;
  }
  if (!passed) j = skipLoopBody(first);
  leave();
  return j;
}

// One pass over the body from first; returns the "кц" line it stopped on.
std::uint16_t Walker::loopPass(std::uint16_t first, std::uint16_t& count) {
  const std::uint16_t header = u16(first - 2);
  std::uint16_t j = first;
  std::string_view s = line(j);
  // A pass that runs no line leaves the edge test as it found it: the loop could never end.
  if (equals(s, lang::kLoopEnd)) halt(lang::kLoopNeverEnds, header);
  while (!equals(s, lang::kLoopEnd)) {
    // At the cap no further body line may run, and the edge test could not change again.
    if (count == limits_.loopLines) halt(lang::kLoopCap, header);
    j = dispatch(s, j);
    ++count;
    j = u16(j + 1);
    s = line(j);
  }
  return j;
}

// A loop that runs no pass is passed over to its own "кц", nested "нц"/"кц" pairs counted.
std::uint16_t Walker::skipLoopBody(std::uint16_t first) {
  std::uint32_t open = 0;
  for (std::uint16_t j = first;; j = u16(j + 1)) {
    const std::string& s = line(j);
    if (equals(s, lang::kLoopStart)) {
      ++open;
    } else if (equals(s, lang::kLoopEnd)) {
      if (open == 0) return j;
      --open;
    }
  }
}

// Runs the body of the procedure that line, the call line at index i, names.
void Walker::callProcedure(std::string_view line, std::uint16_t i) {
  const std::uint16_t n = procedures_.findProcedure(line.substr(lang::word(lang::kCall).size()));
  const lang::ProcedureBody body = procedures_.bodies[n];
  if (body.first == body.last) return;  // undeclared, or an empty body
  beginCall(n, i);
  for (std::uint16_t k = body.first; k != body.last; k = u16(k + 1)) {
    k = dispatch(this->line(k), k);
  }
  endCall();
}

// A body's effect depends only on where the executor stands and faces, so a call made
// again from the same place while the first is still running would repeat for ever.
// Kept out of line: its locals would otherwise sit in every nested call's stack frame.
[[gnu::noinline]] void Walker::beginCall(std::uint16_t slot, std::uint16_t i) {
  const QPoint at = world_.penPos();
  const ActiveCall call{slot, world_.heading(), at.x(), at.y()};
  if (!activeCalls_.insert(call).second) halt(lang::kEndlessRecursion, i);
  callStack_.push_back(call);
  enter(i);
}

[[gnu::noinline]] void Walker::endCall() {
  activeCalls_.erase(callStack_.back());
  callStack_.pop_back();
  leave();
}

// Takes the then-line; returns the branch's "кв" line.
std::uint16_t Walker::runBranch(std::uint16_t first, BranchKind kind) {
  enter(u16(first - 1));
  const std::uint16_t j = kind == BranchKind::kIfNoEdge ? ifNoEdge(first) : ifEdge(first);
  leave();
  return j;
}

// "Если впереди не край" runs blocks. The else test is made after the then-part has run, on the
// position it left: a then-part that brings the executor to the edge lets the else-part run too.
std::uint16_t Walker::ifNoEdge(std::uint16_t j) {
  std::string_view s = line(j);
  if (lang::stripPrefix(s, lang::kThen) && !executor_.edgeAhead()) {
    while (!equals(s, lang::kBranchEnd) && !beginsWith(s, lang::kElse)) {
      j = u16(dispatch(s, j) + 1);
      s = line(j);
    }
  } else {
    j = skipPart(j, true);
    s = line(j);
  }
  if (!lang::stripPrefix(s, lang::kElse)) return j;
  if (!executor_.edgeAhead()) return skipPart(j, false);
  while (!equals(s, lang::kBranchEnd)) {
    j = u16(dispatch(s, j) + 1);
    s = line(j);
  }
  return j;
}

// "Если впереди край" runs single lines: each then- and else-line on its own test, every other line
// nothing. A branch nested inside runs nothing either, and its lines stay its own, so
// that the walk ends on this branch's "кв" and not on the nested one's.
std::uint16_t Walker::ifEdge(std::uint16_t j) {
  for (;; j = u16(j + 1)) {
    std::string_view s = line(j);
    if (lang::stripPrefix(s, lang::kThen) && executor_.edgeAhead()) dispatchSingle(s, j);
    if (lang::stripPrefix(s, lang::kElse) && !executor_.edgeAhead()) dispatchSingle(s, j);
    if (equals(s, lang::kBranchEnd)) return j;
    if (isBranchHeader(s)) j = closingOf(j);
  }
}

// The line dispatch without its loop and branch rows, for a single then- or else-line of
// "Если впереди край".
void Walker::dispatchSingle(std::string_view text, std::uint16_t i) {
  countExecuted(i);
  if (equals(text, lang::kStep)) {
    executor_.step();
  } else if (equals(text, lang::kTurn)) {
    executor_.turn();
  } else if (equals(text, lang::kJump)) {
    executor_.jump();
  } else if (beginsWith(text, lang::kCall)) {
    callProcedure(text, i);
  }
}

// Every executed line passes here, so the observer sees each one and a stop takes effect
// between any two of them.
void Walker::countExecuted(std::uint16_t i) {
  if (++executed_ > limits_.executedLines) halt(lang::kRunTooLong, i);
  if (observer_ != nullptr && !observer_->beforeLine(i)) halt(lang::kStoppedByPupil, i);
}

// From a part's first line j, the next line at the branch's own level that is "кв" or,
// with stopAtElse, begins with "иначе". Branches nested in the part are passed over whole.
std::uint16_t Walker::skipPart(std::uint16_t j, bool stopAtElse) {
  if (opensLevel(line(j))) j = closingOf(j);
  for (;;) {
    j = u16(j + 1);
    const std::string& s = line(j);
    if (equals(s, lang::kBranchEnd) || (stopAtElse && beginsWith(s, lang::kElse))) return j;
    if (opensLevel(s)) j = closingOf(j);
  }
}

// The "кв" line that closes the branch opened on line header.
std::uint16_t Walker::closingOf(std::uint16_t header) {
  std::uint32_t level = 1;
  for (std::uint16_t j = u16(header + 1);; j = u16(j + 1)) {
    const std::string& s = line(j);
    if (equals(s, lang::kBranchEnd)) {
      if (--level == 0) return j;
    } else if (opensLevel(s)) {
      ++level;
    }
  }
}

void Walker::enter(std::uint16_t at) {
  if (++nesting_ > limits_.nesting) halt(lang::kCallsTooDeep, at);
}

// Every line a walker reads comes through here: the only place the list is indexed.
const std::string& Walker::line(std::uint16_t j) {
  if (++read_ > limits_.readLines) halt(lang::kRunTooLong, j);
  if (j >= lines_.size()) throw ListIndexError(j);
  return lines_[j];
}

void Walker::halt(lang::ErrorKind kind, std::uint16_t index) {
  stop_ = RunStop{kind, index};
  throw Stopped{};
}

}  // namespace interp
