#include "lang/check.h"

#include "lang/messages.h"

namespace lang {
namespace {

bool isBranchHeader(std::string_view text) {
  return equals(text, kIfNoEdge) || equals(text, kIfEdge);
}

// Declaration and call lines carry a pupil's name, so they skip the vocabulary test.
bool isExempt(std::string_view t) {
  return beginsWith(t, kCall) || beginsWith(t, kProcedure) || beginsWith(t, kProgram);
}

// A neighbour rule: when `applies` holds for the stripped line j, `holds` must hold for
// the stored entries around it, else the check ends with `otherwise` at line j.
struct NeighbourRule {
  bool (*applies)(std::string_view t);
  bool (*holds)(const LineList& lines, std::size_t j);
  ErrorKind otherwise;
};

bool nextEquals(const LineList& lines, std::size_t j, Keyword k) {
  return j + 1 < lines.size() && equals(lines[j + 1], k);
}

// The previous entry is read as stored: a loop header on a then-line does not open "нц".
const std::string* previous(const LineList& lines, std::size_t j) {
  return j == 0 ? nullptr : &lines[j - 1];
}

// Tested in this order; the first failing rule is the one reported.
const NeighbourRule kNeighbourRules[] = {
    {[](std::string_view t) { return beginsWith(t, kProgram); },
     [](const LineList& l, std::size_t j) { return nextEquals(l, j, kProgramStart); },
     kNoProgramStart},
    {[](std::string_view t) { return equals(t, kProgramStart); },
     [](const LineList& l, std::size_t j) {
       const std::string* p = previous(l, j);
       return p && beginsWith(*p, kProgram);
     },
     kNoProgram},
    {[](std::string_view t) { return beginsWith(t, kProcedure); },
     [](const LineList& l, std::size_t j) { return nextEquals(l, j, kProcedureStart); },
     kNoProcedureStart},
    {[](std::string_view t) { return equals(t, kProcedureStart); },
     [](const LineList& l, std::size_t j) {
       const std::string* p = previous(l, j);
       return p && beginsWith(*p, kProcedure);
     },
     kNoProcedure},
    {[](std::string_view t) { return equals(t, kLoopHeader); },
     [](const LineList& l, std::size_t j) { return nextEquals(l, j, kLoopStart); },
     kNoLoopStart},
    {[](std::string_view t) { return equals(t, kLoopStart); },
     [](const LineList& l, std::size_t j) {
       const std::string* p = previous(l, j);
       return p && equals(*p, kLoopHeader);
     },
     kNoLoop},
    {[](std::string_view t) { return isBranchHeader(t); },
     [](const LineList& l, std::size_t j) { return j + 1 < l.size() && beginsWith(l[j + 1], kThen); },
     kNoBranchStart},
    {[](std::string_view t) { return equals(t, kThen); },
     [](const LineList& l, std::size_t j) {
       const std::string* p = previous(l, j);
       return p && isBranchHeader(*p);
     },
     kNoBranch},
};

class Checker {
 public:
  explicit Checker(const LineList& lines) : lines_(lines) {}

  CheckResult run() {
    if (lines_.size() > kMaxEntries) {
      Error(out_, kProgramTooLong, static_cast<std::uint16_t>(kMaxEntries));
      return out_;
    }
    if (!hasProgramEnd()) {
      Error(out_, kNoProgramEnd, static_cast<std::uint16_t>(lines_.size()));
      return out_;
    }
    for (std::size_t j = 0; j < lines_.size(); ++j) {
      if (!checkLine(j)) break;
    }
    return out_;
  }

 private:
  bool hasProgramEnd() const {
    for (const std::string& entry : lines_) {
      if (equals(entry, kProgramEnd)) return true;
    }
    return false;
  }

  // One entry through every step; false when an error ends the check.
  bool checkLine(std::size_t j) {
    const std::string_view t = strip(lines_[j]);
    takeTitle(t);
    if (const ErrorKind kind = lineFault(t, j)) {
      Error(out_, kind, static_cast<std::uint16_t>(j));
      return false;
    }
    countBalances(t);
    if (equals(t, kProgramEnd) || equals(t, kProcedureEnd)) reportOpenBlocks(j);
    return true;
  }

  // The working copy without its "то" and then its "иначе"; a then-line opens a branch here.
  std::string_view strip(std::string_view entry) {
    std::string_view t = entry;
    if (beginsWith(t, kThen)) {
      ++branch_;
      t.remove_prefix(word(kThen).size());
    }
    if (beginsWith(t, kElse)) t.remove_prefix(word(kElse).size());
    return t;
  }

  // Taken before any test, so a failing header line still renames the program.
  void takeTitle(std::string_view t) {
    if (beginsWith(t, kProgram)) out_.title = std::string(t.substr(word(kProgram).size()));
  }

  // The vocabulary test, then the neighbour rules; the kind of the first fault, else 0.
  ErrorKind lineFault(std::string_view t, std::size_t j) const {
    if (!isExempt(t) && vhodit(t) == 0) return kBadCommand;
    for (const NeighbourRule& rule : kNeighbourRules) {
      if (rule.applies(t) && !rule.holds(lines_, j)) return rule.otherwise;
    }
    return ErrorKind{};
  }

  // A stripped "то" was already counted by strip, so an entry "тото" counts twice.
  void countBalances(std::string_view t) {
    if (equals(t, kLoopStart)) ++loop_;
    if (equals(t, kLoopEnd)) --loop_;
    if (beginsWith(t, kThen)) ++branch_;
    if (equals(t, kBranchEnd)) --branch_;
    if (equals(t, kProcedureStart)) ++procedure_;
    if (equals(t, kProcedureEnd)) --procedure_;
  }

  // These reports do not end the check; of several, the last written stands.
  void reportOpenBlocks(std::size_t j) {
    const auto index = static_cast<std::uint16_t>(j);
    if (loop_ != 0) Error(out_, kNoLoopEnd, index);
    if (branch_ != 0) Error(out_, kNoBranchEnd, index);
    if (procedure_ != 0) Error(out_, kNoProcedureEnd, index);
  }

  const LineList& lines_;
  CheckResult out_;
  // Wider than a line index, so no count of lines can wrap a balance back to 0.
  long loop_ = 0;
  long branch_ = 0;
  long procedure_ = 0;
};

}  // namespace

void Error(CheckResult& out, std::uint16_t kind, std::uint16_t index) {
  std::string message = formatError(kind, index);
  if (message.empty()) return;
  out.errorLine = std::move(message);
  out.stop = true;
}

CheckResult Proverka(const LineList& lines) { return Checker(lines).run(); }

}  // namespace lang
