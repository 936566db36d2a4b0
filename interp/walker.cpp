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

// Where each statement's walk resumes.
enum LoopPhase : std::uint8_t { kTestEdge, kPassLine, kAfterPassLine };
enum IfNoEdgePhase : std::uint8_t {
  kThenStart,
  kThenLine,
  kAfterThenLine,
  kElseTest,
  kElseLine,
  kAfterElseLine
};
enum IfEdgePhase : std::uint8_t { kReadLine, kAfterThen, kTestElse, kAfterElse, kLineDone };
enum BlockPhase : std::uint8_t { kBlockStart, kAfterBlockLine };

}  // namespace

ListIndexError::ListIndexError(std::size_t index)
    : std::runtime_error("List index out of bounds (" + std::to_string(index) + ")") {}

std::size_t ActiveCallHash::operator()(const ActiveCall& c) const noexcept {
  const std::uint64_t place =
      (std::uint64_t{static_cast<std::uint32_t>(c.x)} << 32) | static_cast<std::uint32_t>(c.y);
  const std::uint64_t who = (std::uint64_t{c.slot} << 16) | static_cast<std::uint16_t>(c.heading);
  return std::hash<std::uint64_t>{}(place ^ (who * 0x9E3779B97F4A7C15ull));
}

bool isCommand(std::string_view text) {
  return equals(text, lang::kStep) || equals(text, lang::kTurn) || equals(text, lang::kJump);
}

Walker::Walker(Executor& executor, const lang::LineList& lines,
               const lang::ProcedureTable& procedures, RunLimits limits)
    : executor_(executor), lines_(lines), procedures_(procedures), limits_(limits) {}

// The count is read anew at every test, and the last line never runs: in a well-formed
// program it is "конец", and a command written after it stays unrun on purpose.
void Walker::begin(std::uint16_t start) {
  frames_.clear();
  finished_ = false;
  Frame top(FrameKind::kBlock);
  top.j = start;
  frames_.push_back(top);
  try {
    walkOn(0);
  } catch (const Stopped&) {
    finished_ = true;  // stop_ holds the message; what was drawn so far stays
  } catch (...) {
    finished_ = true;
    throw;
  }
}

void Walker::advance() {
  if (finished_) return;
  try {
    std::uint16_t result = 0;
    runPending(result);
    walkOn(result);
  } catch (const Stopped&) {
    finished_ = true;
  } catch (...) {
    finished_ = true;
    throw;
  }
}

void Walker::stopBeforeNextLine() {
  if (finished_) return;
  stop_ = RunStop{lang::kStoppedByPupil, pending_.index};
  finished_ = true;
}

void Walker::run(std::uint16_t start) {
  begin(start);
  while (!finished_) advance();
}

// Resumes the innermost statement with what its last line came to, and every enclosing one
// as inner ones end, until some statement asks for a line to run or the walk is over.
void Walker::walkOn(std::uint16_t result) {
  while (!frames_.empty()) {
    std::uint16_t done = 0;
    if (resume(frames_.back(), result, done) == Resumed::kPaused) return;
    finishFrame();
    result = done;
  }
  finished_ = true;
}

Walker::Resumed Walker::resume(Frame& f, std::uint16_t result, std::uint16_t& done) {
  switch (f.kind) {
    case FrameKind::kBlock: return resumeBlock(f, result, done);
    case FrameKind::kLoop: return resumeLoop(f, result, done);
    case FrameKind::kIfNoEdge: return resumeIfNoEdge(f, result, done);
    case FrameKind::kIfEdge: return resumeIfEdge(f, result, done);
  }
  return Resumed::kDone;
}

void Walker::finishFrame() {
  const Frame f = frames_.back();
  frames_.pop_back();
  if (f.kind == FrameKind::kLoop && trace_ != nullptr) trace_->leave();
  if (f.kind != FrameKind::kBlock) {
    leave();
  } else if (f.endsCall) {
    endCall();
  }
}

// The line dispatch: runs the pending line, a then/else-line's command for a single one.
// Loop and branch headers open their statement; every other line returns its own index,
// after which the walker that asked for it goes on.
bool Walker::runPending(std::uint16_t& result) {
  const Pending p = pending_;
  ++executed_;
  if (trace_ != nullptr) trace_->beginLine(p.index);
  if (!p.single) {
    if (equals(p.text, lang::kLoopHeader)) {
      pushStatement(FrameKind::kLoop, u16(p.index + 2), p.index);  // line + 1 is its "нц"
      return true;
    }
    if (equals(p.text, lang::kIfNoEdge)) {
      pushStatement(FrameKind::kIfNoEdge, u16(p.index + 1), p.index);
      return true;
    }
    if (equals(p.text, lang::kIfEdge)) {
      pushStatement(FrameKind::kIfEdge, u16(p.index + 1), p.index);
      return true;
    }
  }
  result = p.index;
  // A step or jump the edge refused leaves the pen where it was, and the line without effect;
  // only a trace needs to know.
  if (equals(p.text, lang::kStep)) {
    if (trace_ == nullptr) {
      executor_.step();
    } else {
      const QPoint before = executor_.penPos();
      executor_.step();
      if (executor_.penPos() != before) trace_->moved(true);
    }
  } else if (equals(p.text, lang::kTurn)) {
    executor_.turn();
    if (trace_ != nullptr) trace_->turned();
  } else if (equals(p.text, lang::kJump)) {
    if (trace_ == nullptr) {
      executor_.jump();
    } else {
      const QPoint before = executor_.penPos();
      executor_.jump();
      if (executor_.penPos() != before) trace_->moved(false);
    }
  } else if (beginsWith(p.text, lang::kCall)) {
    return beginCall(p.text, p.index);
  }
  return false;
}

// A single line runs only its command or call, so a command line runs exactly that.
void Walker::runCommandLine(std::uint16_t entry, std::string_view text) {
  pending_ = Pending{text, entry, true};
  std::uint16_t result = 0;
  runPending(result);
}

// Every executed line passes here, so a stop takes effect between any two of them. The lines
// requested so far have all run.
void Walker::request(std::string_view text, std::uint16_t i, bool single) {
  if (executed_ >= limits_.executedLines) halt(lang::kRunTooLong, i);
  pending_ = Pending{text, i, single};
}

void Walker::pushStatement(FrameKind kind, std::uint16_t j, std::uint16_t header) {
  enter(header);
  if (kind == FrameKind::kLoop && trace_ != nullptr) trace_->enterLoop();
  Frame f(kind);
  f.j = j;
  f.first = j;
  frames_.push_back(f);
}

// A block of lines run in turn: the top-level walk, or a procedure body.
Walker::Resumed Walker::resumeBlock(Frame& f, std::uint16_t result, std::uint16_t& done) {
  if (f.phase == kAfterBlockLine) f.j = u16(result + 1);
  f.phase = kAfterBlockLine;
  const std::size_t end = f.endsCall ? f.last : lines_.size() - 1;
  if (f.j == end) {
    done = f.first;  // a body returns its call line; the top level returns nothing
    return Resumed::kDone;
  }
  request(line(f.j), f.j, false);
  return Resumed::kPaused;
}

// The loop ends on its "кц" line. The edge is tested before each pass only: a pass always
// runs its body to the end. One count over all passes, never reset between them: the cap
// bounds the whole statement.
Walker::Resumed Walker::resumeLoop(Frame& f, std::uint16_t result, std::uint16_t& done) {
  const std::uint16_t header = u16(f.first - 2);
  for (;;) {
    switch (f.phase) {
      case kTestEdge:
        if (executor_.edgeAhead()) {
          // A loop that runs no pass is passed over to its own "кц".
          done = f.passed ? f.j : skipLoopBody(f.first);
          return Resumed::kDone;
        }
        ++f.passes;
        if (trace_ != nullptr) trace_->beginPass(header, f.passes);
        f.j = f.first;
        f.s = line(f.j);
        // A pass that runs no line leaves the edge test as it found it: the loop could never
        // end.
        if (equals(f.s, lang::kLoopEnd)) halt(lang::kLoopNeverEnds, header);
        f.phase = kPassLine;
        break;
      case kPassLine:
        // At the cap no further body line may run, and the edge test could not change again.
        if (f.count == limits_.loopLines) halt(lang::kLoopCap, header);
        f.phase = kAfterPassLine;
        request(f.s, f.j, false);
        return Resumed::kPaused;
      default:  // kAfterPassLine
        ++f.count;
        f.j = u16(result + 1);
        f.s = line(f.j);
        if (equals(f.s, lang::kLoopEnd)) {
          f.passed = true;
          f.phase = kTestEdge;
        } else {
          f.phase = kPassLine;
        }
        break;
    }
  }
}

// "Если впереди не край" runs blocks and ends on its "кв" line. The else test is made after the
// then-part has run, on the position it left: a then-part that brings the executor to the edge
// lets the else-part run too.
Walker::Resumed Walker::resumeIfNoEdge(Frame& f, std::uint16_t result, std::uint16_t& done) {
  for (;;) {
    switch (f.phase) {
      case kThenStart:
        f.s = line(f.j);
        if (lang::stripPrefix(f.s, lang::kThen) && !executor_.edgeAhead()) {
          f.phase = kThenLine;
        } else {
          f.j = skipPart(f.j, true);
          f.s = line(f.j);
          f.phase = kElseTest;
        }
        break;
      case kThenLine:
        if (!equals(f.s, lang::kBranchEnd) && !beginsWith(f.s, lang::kElse)) {
          f.phase = kAfterThenLine;
          request(f.s, f.j, false);
          return Resumed::kPaused;
        }
        f.phase = kElseTest;
        break;
      case kAfterThenLine:
        f.j = u16(result + 1);
        f.s = line(f.j);
        f.phase = kThenLine;
        break;
      case kElseTest:
        if (!lang::stripPrefix(f.s, lang::kElse)) {
          done = f.j;
          return Resumed::kDone;
        }
        if (!executor_.edgeAhead()) {
          done = skipPart(f.j, false);
          return Resumed::kDone;
        }
        f.phase = kElseLine;
        break;
      case kElseLine:
        if (equals(f.s, lang::kBranchEnd)) {
          done = f.j;
          return Resumed::kDone;
        }
        f.phase = kAfterElseLine;
        request(f.s, f.j, false);
        return Resumed::kPaused;
      default:  // kAfterElseLine
        f.j = u16(result + 1);
        f.s = line(f.j);
        f.phase = kElseLine;
        break;
    }
  }
}

// "Если впереди край" runs single lines: each then- and else-line on its own test, every other line
// nothing. A branch nested inside runs nothing either, and its lines stay its own, so
// that the walk ends on this branch's "кв" and not on the nested one's.
Walker::Resumed Walker::resumeIfEdge(Frame& f, std::uint16_t /*result*/, std::uint16_t& done) {
  for (;;) {
    switch (f.phase) {
      case kReadLine:
        f.s = line(f.j);
        if (lang::stripPrefix(f.s, lang::kThen) && executor_.edgeAhead()) {
          f.phase = kAfterThen;
          request(f.s, f.j, true);
          return Resumed::kPaused;
        }
        f.phase = kTestElse;
        break;
      case kAfterThen: f.phase = kTestElse; break;
      case kTestElse:
        if (lang::stripPrefix(f.s, lang::kElse) && !executor_.edgeAhead()) {
          f.phase = kAfterElse;
          request(f.s, f.j, true);
          return Resumed::kPaused;
        }
        f.phase = kLineDone;
        break;
      case kAfterElse: f.phase = kLineDone; break;
      default:  // kLineDone
        if (equals(f.s, lang::kBranchEnd)) {
          done = f.j;
          return Resumed::kDone;
        }
        if (isBranchHeader(f.s)) f.j = closingOf(f.j);
        f.j = u16(f.j + 1);
        f.phase = kReadLine;
        break;
    }
  }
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

// Opens the body of the procedure that text, the call line at index i, names; false when
// there is nothing to run (undeclared, or an empty body).
// A body's effect depends only on where the executor stands and faces, so a call made
// again from the same place while the first is still running would repeat for ever.
bool Walker::beginCall(std::string_view text, std::uint16_t i) {
  const std::uint16_t n = procedures_.findProcedure(text.substr(lang::word(lang::kCall).size()));
  const lang::ProcedureBody body = procedures_.bodies[n];
  if (body.first == body.last) return false;
  const QPoint at = executor_.penPos();
  const ActiveCall call{n, executor_.heading(), at.x(), at.y()};
  if (!activeCalls_.insert(call).second) halt(lang::kEndlessRecursion, i);
  callStack_.push_back(call);
  enter(i);
  Frame f(FrameKind::kBlock);
  f.endsCall = true;
  f.j = body.first;
  f.last = body.last;
  f.first = i;
  frames_.push_back(f);
  if (trace_ != nullptr) trace_->enterCall(i);
  return true;
}

void Walker::endCall() {
  if (trace_ != nullptr) trace_->leave();
  activeCalls_.erase(callStack_.back());
  callStack_.pop_back();
  leave();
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
