#include "lang/completion.h"

#include <algorithm>
#include <array>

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

}  // namespace

CompletionOffer completionsFor(std::string_view beforeCursor,
                               const std::vector<std::string>& procedures, std::size_t minLetters) {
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
