// Arbitrary bytes as editor text through normalization, the check and the collection.
// Besides crashes and sanitizer reports it traps on broken contracts that the interpreter
// relies on: a stop always carries a message, and recorded ranges stay inside the list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/check.h"
#include "lang/normalize.h"
#include "lang/procedures.h"

#include "fuzz_support.h"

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

void checkTable(const lang::LineList& lines, const lang::ProcTable& table) {
  require(table.ProcCount <= lang::kProcSlots);
  require(table.ProcBounds[0].First == 0 && table.ProcBounds[0].Last == 0);
  for (std::uint16_t k = 1; k <= lang::kProcSlots; ++k) {
    const lang::ProcBound& b = table.ProcBounds[k];
    require(b.First <= b.Last);
    require(b.Last == 0 || b.Last < lines.size());
    if (k > table.ProcCount) require(table.ProcNames[k].empty() && b.Last == 0);
  }
}

void lookUpCalls(const lang::LineList& lines, const lang::ProcTable& table) {
  const std::string& call = lang::word(lang::kCall);
  std::size_t looked = 0;
  for (const std::string& entry : lines) {
    if (!lang::beginsWith(entry, lang::kCall) || ++looked > 8) continue;
    const std::uint16_t k = table.Pprocedure(std::string_view(entry).substr(call.size()));
    require(k <= lang::kProcSlots);
    require(k == 0 || table.ProcNames[k] == entry.substr(call.size()));
  }
  const std::uint16_t unnamed = table.Pprocedure("");
  require(unnamed == 0 || table.ProcNames[unnamed].empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  lang::LineList lines;
  lang::probel(editorLines(text), lines);
  checkNormalized(lines);

  const lang::CheckResult check = lang::Proverka(lines);
  require(check.stop == !check.errorLine.empty());

  // Collected even after a failed check: the collection must be safe on any list.
  lang::ProcTable table;
  const lang::Collection collection = lang::firstProcedure(lines, table);
  require(collection.result == 0 || collection.result < lines.size());
  checkTable(lines, table);
  lookUpCalls(lines, table);
  return 0;
}
