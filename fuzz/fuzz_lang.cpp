// Arbitrary bytes as editor text through normalization, the syntax check and the collection.
// Besides crashes and sanitizer reports it traps on broken contracts that the interpreter
// relies on: a stop always carries a message, and recorded ranges stay inside the list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "lang/entry_lines.h"
#include "lang/normalize.h"
#include "lang/procedures.h"
#include "lang/syntax_check.h"

namespace {

using fuzz_support::editorLines;
using fuzz_support::require;

void checkNormalized(const lang::LineList& lines) {
  for (const std::string& entry : lines) {
    require(!entry.empty());
    require(entry.find(' ') == std::string::npos);
    require(lang::normalizeLine(entry) == entry);
  }
}

void checkTable(const lang::LineList& lines, const lang::ProcedureTable& table) {
  require(table.count <= lang::kProcSlots);
  require(table.bodies[0].first == 0 && table.bodies[0].last == 0);
  for (std::uint16_t k = 1; k <= lang::kProcSlots; ++k) {
    const lang::ProcedureBody& b = table.bodies[k];
    require(b.first <= b.last);
    require(b.last == 0 || b.last < lines.size());
    if (k > table.count) require(table.names[k].empty() && b.last == 0);
  }
}

void lookUpCalls(const lang::LineList& lines, const lang::ProcedureTable& table) {
  const std::string& call = lang::word(lang::kCall);
  std::size_t looked = 0;
  for (const std::string& entry : lines) {
    if (!lang::beginsWith(entry, lang::kCall) || ++looked > 8) continue;
    const std::uint16_t k = table.findProcedure(std::string_view(entry).substr(call.size()));
    require(k <= lang::kProcSlots);
    require(k == 0 || table.names[k] == entry.substr(call.size()));
  }
  const std::uint16_t unnamed = table.findProcedure("");
  require(unnamed == 0 || table.names[unnamed].empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lang::LineList lines;
  lang::normalizeProgram(editorLines(text), lines);
  checkNormalized(lines);

  const lang::SyntaxCheck check = lang::checkSyntax(lines);
  require(check.failed == !check.errorLine.empty());
  // A named fault is an entry of the list, and the entry map finds its editor line.
  require(!check.faultEntry || (check.failed && *check.faultEntry < lines.size()));
  if (check.faultEntry) {
    const lang::EntryLines map(editorLines(text));
    const auto line = map.editorLineOf(*check.faultEntry);
    require(line && map.entryOf(*line) == check.faultEntry);
  }

  // Collected even after a failed syntax check: the collection must be safe on any list.
  lang::ProcedureTable table;
  const lang::ProcedureCollection collection = lang::collectProcedures(lines, table);
  require(collection.lineBeforeHeader == 0 || collection.lineBeforeHeader < lines.size());
  require(!collection.faultEntry || *collection.faultEntry < lines.size());
  checkTable(lines, table);
  lookUpCalls(lines, table);
  return 0;
}
