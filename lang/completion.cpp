#include "lang/completion.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "lang/cp1251.h"
#include "lang/keywords.h"
#include "lang/normalize.h"

namespace lang {
namespace {

constexpr char kCursorMark = '|';

struct Template {
  Keyword keyword;
  std::string_view label;  // empty: the text itself
  std::string_view text;   // '|' marks the cursor; lines after the first get the indentation
};

// In keyword order. Blocks come whole, so that a pupil who remembers the first word gets the
// lines that must follow it; the cursor lands where the pupil writes next.
constexpr std::array<Template, 18> kTemplatesUtf8 = {{
    {kStep, "", "шаг|"},
    {kTurn, "", "поворот|"},
    {kJump, "", "прыжок|"},
    {kProcedure, "Процедура … нач … кон", "Процедура |\nнач\n  \nкон"},
    {kProcedureStart, "", "нач|"},
    {kProcedureEnd, "", "кон|"},
    {kLoopHeader, "Пока впереди не край повторять … нц … кц",
     "Пока впереди не край повторять\nнц\n  |\nкц"},
    {kLoopStart, "", "нц|"},
    {kLoopEnd, "", "кц|"},
    {kBranchEnd, "", "кв|"},
    {kThen, "", "то |"},
    {kElse, "", "иначе |"},
    {kIfNoEdge, "Если впереди не край … то … кв", "Если впереди не край\nто |\nкв"},
    {kIfEdge, "Если впереди край … то … кв", "Если впереди край\nто |\nкв"},
    {kCall, "", "сделай |"},
    {kProgram, "Программа … начало … конец", "Программа |\nначало\n  \nконец"},
    {kProgramStart, "", "начало|"},
    {kProgramEnd, "", "конец|"},
}};

// What may follow "то" or "иначе" on the same line.
bool standsAfterPrefix(Keyword k) { return k == kStep || k == kTurn || k == kJump || k == kCall; }

// text (Windows-1251, with the cursor mark) made into a completion for a line indented so.
Completion completion(std::string label, std::string_view text, std::string_view indent) {
  Completion c{std::move(label), {}, 0};
  for (const char ch : text) {
    if (ch == kCursorMark) {
      c.cursor = c.text.size();
    } else {
      c.text += ch;
      if (ch == '\n') c.text += indent;
    }
  }
  if (c.label.empty()) c.label = c.text;
  return c;
}

struct KeywordCompletion {
  Keyword keyword;
  std::string label;
  std::string text;
};

const std::vector<KeywordCompletion>& keywordCompletions() {
  static const auto table = [] {
    std::vector<KeywordCompletion> t;
    t.reserve(kTemplatesUtf8.size());
    for (const Template& k : kTemplatesUtf8) {
      t.push_back({k.keyword, utf8ToCp1251(k.label), utf8ToCp1251(k.text)});
    }
    return t;
  }();
  return table;
}

// Skips the spaces from at on; returns where the next other character stands.
std::size_t skipSpaces(std::string_view line, std::size_t at) {
  while (at < line.size() && line[at] == ' ') ++at;
  return at;
}

// Columns after a leading "то", then a leading "иначе", as the syntax check strips them; at when
// the line does not begin with them.
std::size_t afterPrefixes(std::string_view line, std::size_t at, bool& stripped) {
  for (const Keyword prefix : {kThen, kElse}) {
    std::size_t end = at;
    std::size_t letters = 0;
    const std::string& w = word(prefix);
    while (end < line.size() && letters < w.size()) {
      if (line[end] != ' ') ++letters;
      ++end;
    }
    if (letters == w.size() && normalizeLine(line.substr(at, end - at)) == w) {
      at = skipSpaces(line, end);
      stripped = true;
    }
  }
  return at;
}

// The keyword a normalized line begins with, of those that open or close a block; the longer
// word first where one begins with the other ("конец" and "кон").
std::optional<Keyword> blockWord(std::string_view line) {
  for (const Keyword k : {kProgramStart, kProgramEnd, kProgram, kProcedureStart, kProcedureEnd,
                          kProcedure, kLoopHeader, kLoopEnd, kIfNoEdge, kIfEdge, kBranchEnd}) {
    if (beginsWith(line, k)) return k;
  }
  return std::nullopt;
}

// The word that closes a block opened by this keyword.
Keyword closingWord(Keyword opener) {
  switch (opener) {
    case kProcedure: return kProcedureEnd;
    case kProgram: return kProgramEnd;
    case kLoopHeader: return kLoopEnd;
    default: return kBranchEnd;
  }
}

bool closesBlock(Keyword k) {
  return k == kProcedureEnd || k == kProgramEnd || k == kLoopEnd || k == kBranchEnd;
}

bool mayStandAt(Keyword k, const CompletionContext& context) {
  if (!context.known) return true;
  if (k == kProgram) return !context.programDeclared && context.open.empty();
  if (k == kProcedure) return !context.programDeclared && context.open.empty();
  if (closesBlock(k)) return !context.open.empty() && closingWord(context.open.back()) == k;
  return true;
}

}  // namespace

CompletionContext contextAfter(const std::vector<std::string>& linesAbove) {
  CompletionContext context;
  context.known = true;
  for (const std::string& editorLine : linesAbove) {
    const std::optional<Keyword> k = blockWord(normalizeLine(editorLine));
    if (!k) continue;
    switch (*k) {
      case kProgram:
        context.programDeclared = true;
        context.open.push_back(kProgram);
        break;
      case kProcedure:
      case kLoopHeader: context.open.push_back(*k); break;
      case kIfNoEdge:
      case kIfEdge: context.open.push_back(kIfNoEdge); break;
      case kProgramEnd:
      case kProcedureEnd:
      case kLoopEnd:
      case kBranchEnd: {
        // A closing word closes its own block, and with it any left open inside it; one with
        // no block of its own open closes nothing.
        const auto own = std::find_if(context.open.rbegin(), context.open.rend(),
                                      [&](Keyword opener) { return closingWord(opener) == *k; });
        if (own != context.open.rend())
          context.open.erase(std::prev(own.base()), context.open.end());
        break;
      }
      default: break;
    }
  }
  return context;
}

CompletionOffer completionsFor(std::string_view beforeCursor,
                               const std::vector<std::string>& procedures, std::size_t minLetters,
                               const CompletionContext& context) {
  const std::size_t indentEnd = skipSpaces(beforeCursor, 0);
  const std::string_view indent = beforeCursor.substr(0, indentEnd);
  bool afterPrefix = false;
  const std::size_t from = afterPrefixes(beforeCursor, indentEnd, afterPrefix);
  const std::string typed = normalizeLine(beforeCursor.substr(from));
  CompletionOffer offer{from, {}};
  if (typed.size() < minLetters) return offer;
  // Right after the prefix with no space, the word gets one: "то" "шаг" reads "то шаг".
  const std::string lead =
      afterPrefix && from > 0 && beforeCursor[from - 1] != ' ' ? std::string(" ") : std::string();
  bool onlyTyped = true;
  for (const KeywordCompletion& k : keywordCompletions()) {
    if (afterPrefix && !standsAfterPrefix(k.keyword)) continue;
    if (!mayStandAt(k.keyword, context)) continue;
    if (!word(k.keyword).starts_with(typed)) continue;
    offer.items.push_back(completion(k.label, lead + k.text, indent));
    onlyTyped = onlyTyped && word(k.keyword) == typed;
  }
  const std::string& call = keywordCompletions()[kCall - 1].text;
  const std::string callWord = call.substr(0, call.find(kCursorMark));
  std::vector<std::string> offered;
  for (const std::string& name : procedures) {
    const std::string seenName = normalizeLine(name);
    if (seenName.empty() || std::find(offered.begin(), offered.end(), seenName) != offered.end()) {
      continue;
    }
    const std::string seenCall = word(kCall) + seenName;
    if (!seenCall.starts_with(typed) && !seenName.starts_with(typed)) continue;
    offered.push_back(seenName);
    std::string text = lead;
    text += callWord;
    text += name;
    text += kCursorMark;
    offer.items.push_back(completion({}, text, indent));
    onlyTyped = onlyTyped && seenCall == typed;
  }
  if (onlyTyped && offer.items.size() <= 1) offer.items.clear();
  return offer;
}

std::optional<std::string> declaredProcedure(std::string_view editorLine) {
  const std::size_t start = skipSpaces(editorLine, 0);
  const std::string& w = word(kProcedure);
  std::size_t at = start;
  std::size_t letters = 0;
  while (at < editorLine.size() && letters < w.size()) {
    if (editorLine[at] != ' ') ++letters;
    ++at;
  }
  if (letters < w.size() || normalizeLine(editorLine.substr(start, at - start)) != w) {
    return std::nullopt;
  }
  std::string_view name = editorLine.substr(skipSpaces(editorLine, at));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

}  // namespace lang
