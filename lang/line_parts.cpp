/*
 * Peels branch prefixes off the line, then looks for a keyword that carries a name, and otherwise
 * looks up the whole remainder. The shrinking view t gives each part's offset within entry.
 */
#include "lang/line_parts.h"

#include "lang/keywords.h"

namespace lang {
namespace {

WordKind kindOf(std::uint16_t keyword) {
  switch (keyword) {
    case kStep:
    case kTurn:
    case kJump: return WordKind::kCommand;
    case kProcedureStart:
    case kProcedureEnd:
    case kProgramStart:
    case kProgramEnd: return WordKind::kStructure;
    default: return WordKind::kControl;
  }
}

}  // namespace

std::vector<LinePart> lineParts(std::string_view entry) {
  std::vector<LinePart> parts;
  std::string_view t = entry;
  // The same prefixes the syntax check strips, in the same order.
  for (const Keyword prefix : {kThen, kElse}) {
    // Taken before stripping shortens t: in "тошаг" the "то" part gets 0, and "шаг" later gets 5 -
    // 3 = 2.
    const std::size_t at = entry.size() - t.size();
    if (stripPrefix(t, prefix)) parts.push_back({at, word(prefix).size(), WordKind::kControl});
  }
  const std::size_t at = entry.size() - t.size();
  for (const Keyword named : {kCall, kProcedure, kProgram}) {
    if (!beginsWith(t, named)) continue;
    const std::size_t length = word(named).size();
    parts.push_back({at, length, WordKind::kStructure});
    if (t.size() > length) parts.push_back({at + length, t.size() - length, WordKind::kName});
    return parts;
  }
  const std::uint16_t keyword = keywordNumber(t);
  // This also drops prefix parts already pushed, so "то" before an unknown word stays uncoloured.
  if (keyword == 0) return {};
  parts.push_back({at, t.size(), kindOf(keyword)});
  return parts;
}

}  // namespace lang
