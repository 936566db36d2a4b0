#pragma once
// Procedures declared before the program header, collected once per run.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lang/normalize.h"

namespace lang {

struct ProcedureBody {
  std::uint16_t first = 0;  // first body line, the entry after "нач"
  std::uint16_t last = 0;   // the "кон" line; the body is first .. last - 1
};

inline constexpr std::uint16_t kProcSlots = 50;

struct ProcedureTable {
  std::uint16_t count = 0;
  std::array<std::string, kProcSlots + 1> names;     // slots 1..50; slot 0 is "undeclared"
  std::array<ProcedureBody, kProcSlots + 1> bodies;  // slot 0 stays {0, 0}

  // Number of the last slot whose name equals name, 0 when none does.
  std::uint16_t findProcedure(std::string_view name) const;
};

struct ProcedureCollection {
  std::uint16_t lineBeforeHeader = 0;       // index of the entry just before the header, or 0
  std::string errorLine;                    // non-empty when the collection refuses the program
  std::uint16_t errorKind = 0;              // its number; 0 when errorLine is empty
  std::optional<std::uint16_t> faultEntry;  // the declaration refused; none for the whole list
};

// Empties table and records the procedures declared before the program header. The run
// must not start when errorLine is set: kNoProgram when no header ends the scan (reported
// where the header belongs, after the last recorded body or at line 1), kTooManyProcedures
// at the 51st declaration, kProgramTooLong for a list longer than kMaxEntries.
ProcedureCollection collectProcedures(const LineList& lines, ProcedureTable& table);

}  // namespace lang
