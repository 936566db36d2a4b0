#include "lang/syntax_check.h"

#include <array>

#include "lang/messages.h"
#include "lang/procedures.h"

namespace lang {
namespace {

// Declaration and call lines carry a pupil's name, so they skip the vocabulary test.
bool isExempt(std::string_view t) {
  return beginsWith(t, kCall) || beginsWith(t, kProcedure) || beginsWith(t, kProgram);
}

enum class Match { kEquals, kBeginsWith };

// A keyword the whole text equals, or one its first characters equal. No word: matches nothing.
struct Pattern {
  Keyword word{};
  Match match = Match::kEquals;
};

bool matches(std::string_view text, Pattern p) {
  if (p.word == 0) return false;
  return p.match == Match::kEquals ? equals(text, p.word) : beginsWith(text, p.word);
}

enum class Side { kNext, kPrevious };

// When the stripped line matches `when`, its neighbour as stored must match one of `need`,
// else the check ends with `otherwise` at this line. A missing neighbour matches nothing.
struct NeighbourRule {
  Pattern when;
  Side side;
  std::array<Pattern, 2> need;
  ErrorKind otherwise;
};

constexpr Match kIs = Match::kEquals;
constexpr Match kStarts = Match::kBeginsWith;

// Tested in this order; the first failing rule is the one reported. The previous entry is
// compared whole, so a loop header written on a then-line does not open the "нц" below it.
constexpr NeighbourRule kNeighbourRules[] = {
    {{kProgram, kStarts}, Side::kNext, {{{kProgramStart, kIs}}}, kNoProgramStart},
    {{kProgramStart, kIs}, Side::kPrevious, {{{kProgram, kStarts}}}, kNoProgram},
    {{kProcedure, kStarts}, Side::kNext, {{{kProcedureStart, kIs}}}, kNoProcedureStart},
    {{kProcedureStart, kIs}, Side::kPrevious, {{{kProcedure, kStarts}}}, kNoProcedure},
    {{kLoopHeader, kIs}, Side::kNext, {{{kLoopStart, kIs}}}, kNoLoopStart},
    {{kLoopStart, kIs}, Side::kPrevious, {{{kLoopHeader, kIs}}}, kNoLoop},
    {{kIfNoEdge, kIs}, Side::kNext, {{{kThen, kStarts}}}, kNoBranchStart},
    {{kIfEdge, kIs}, Side::kNext, {{{kThen, kStarts}}}, kNoBranchStart},
    {{kThen, kIs}, Side::kPrevious, {{{kIfNoEdge, kIs}, {kIfEdge, kIs}}}, kNoBranch},
};

bool neighbourMatches(const LineList& lines, std::size_t j, const NeighbourRule& rule) {
  const bool next = rule.side == Side::kNext;
  if (next ? j + 1 >= lines.size() : j == 0) return false;
  const std::string& neighbour = lines[next ? j + 1 : j - 1];
  return matches(neighbour, rule.need[0]) || matches(neighbour, rule.need[1]);
}

class SyntaxChecker {
 public:
  explicit SyntaxChecker(const LineList& lines) : lines_(lines) {}

  SyntaxCheck run() {
    if (lines_.size() > kMaxEntries) {
      reportListError(kProgramTooLong, static_cast<std::uint16_t>(kMaxEntries));
      return out_;
    }
    if (!hasProgramEnd()) {
      // Named one past the last entry: the end the list lacks is no line of the editor.
      reportListError(kNoProgramEnd, static_cast<std::uint16_t>(lines_.size()));
      return out_;
    }
    for (std::size_t j = 0; j < lines_.size(); ++j) {
      if (!checkLine(j)) break;
    }
    return out_;
  }

 private:
  void reportListError(ErrorKind kind, std::uint16_t index) {
    reportError(out_, kind, index);
    out_.faultEntry.reset();
  }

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
      reportError(out_, kind, static_cast<std::uint16_t>(j));
      return false;
    }
    countBalances(t);
    if (equals(t, kProgramEnd) || equals(t, kProcedureEnd)) reportOpenBlocks(j);
    return true;
  }

  // The working copy without its "то" and then its "иначе"; a then-line opens a branch here.
  std::string_view strip(std::string_view entry) {
    std::string_view t = entry;
    if (stripPrefix(t, kThen)) ++branch_;
    stripPrefix(t, kElse);
    return t;
  }

  // Taken before any test, so a failing header line still renames the program.
  void takeTitle(std::string_view t) {
    if (beginsWith(t, kProgram)) out_.title = std::string(t.substr(word(kProgram).size()));
  }

  // The vocabulary test, then the neighbour rules; the kind of the first fault, else 0.
  ErrorKind lineFault(std::string_view t, std::size_t j) const {
    if (!isExempt(t) && keywordNumber(t) == 0) return kBadCommand;
    for (const NeighbourRule& rule : kNeighbourRules) {
      if (matches(t, rule.when) && !neighbourMatches(lines_, j, rule)) return rule.otherwise;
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
    if (loop_ != 0) reportError(out_, kNoLoopEnd, index);
    if (branch_ != 0) reportError(out_, kNoBranchEnd, index);
    if (procedure_ != 0) reportError(out_, kNoProcedureEnd, index);
  }

  const LineList& lines_;
  SyntaxCheck out_;
  // Wider than a line index, so no count of lines can wrap a balance back to 0.
  long loop_ = 0;
  long branch_ = 0;
  long procedure_ = 0;
};

}  // namespace

void reportError(SyntaxCheck& out, std::uint16_t kind, std::uint16_t index) {
  std::string message = formatError(kind, index);
  if (message.empty()) return;
  out.errorLine = std::move(message);
  out.errorKind = kind;
  out.faultEntry = index;
  out.failed = true;
}

SyntaxCheck checkSyntax(const LineList& lines) { return SyntaxChecker(lines).run(); }

RunPreparation prepareRun(const LineList& lines, ProcedureTable& table) {
  RunPreparation out;
  SyntaxCheck check = checkSyntax(lines);
  out.title = std::move(check.title);
  if (check.failed) {
    out.fault = Fault{std::move(check.errorLine), check.errorKind, check.faultEntry};
    return out;
  }
  ProcedureCollection collected = collectProcedures(lines, table);
  out.lineBeforeHeader = collected.lineBeforeHeader;
  if (!collected.errorLine.empty()) {
    out.fault = Fault{std::move(collected.errorLine), collected.errorKind, collected.faultEntry};
  }
  return out;
}

std::optional<Fault> faultBeforeRun(const LineList& lines) {
  ProcedureTable table;
  return prepareRun(lines, table).fault;
}

}  // namespace lang
