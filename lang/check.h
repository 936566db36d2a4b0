#pragma once
// The structure check that stands between normalization and the run.
#include <cstdint>
#include <optional>
#include <string>

#include "lang/normalize.h"

namespace lang {

// What a check leaves behind; the main window and the runner apply it.
struct CheckResult {
  bool stop = false;                 // an error was reported: the run must not start
  std::string errorLine;             // the message that stands last; empty when none
  std::optional<std::string> title;  // last caption taken from a program header line
};

// Checks the structure of lines. A list longer than kMaxEntries is refused at once with
// kProgramTooLong at index kMaxEntries, the first entry a 16-bit line number cannot name.
CheckResult checkProgram(const LineList& lines);

// Replaces out.errorLine with the message of kind at index and marks the run as stopped.
// A kind the message table does not know changes nothing.
void reportError(CheckResult& out, std::uint16_t kind, std::uint16_t index);

}  // namespace lang
