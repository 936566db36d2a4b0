#pragma once
// The syntax check of a program: the structure of its lines, between normalization and the run.
#include <cstdint>
#include <optional>
#include <string>

#include "lang/normalize.h"
#include "lang/procedures.h"

namespace lang {

// What the syntax check leaves behind; the main window and the runner apply it.
struct SyntaxCheck {
  bool failed = false;               // an error was reported: the run must not start
  std::string errorLine;             // the message that stands last; empty when none
  std::uint16_t errorKind = 0;       // its number; 0 when there is no message
  std::optional<std::string> title;  // last caption taken from a program header line
  // The entry the standing message names; none when it is about the list as a whole
  // (no "конец", too many entries) or when there is no message.
  std::optional<std::uint16_t> faultEntry;
};

// Checks the structure of lines. A list longer than kMaxEntries is refused at once with
// kProgramTooLong at index kMaxEntries, the first entry a 16-bit line number cannot name.
SyntaxCheck checkSyntax(const LineList& lines);

// Replaces out.errorLine with the message of kind at index, names entry index as the fault
// and marks the check as failed. A kind the message table does not know changes nothing.
void reportError(SyntaxCheck& out, std::uint16_t kind, std::uint16_t index);

// A message that keeps a program from running.
struct Fault {
  std::string errorLine;
  std::uint16_t kind = 0;              // the message's number
  std::optional<std::uint16_t> entry;  // none for a message about the list as a whole
};

// What a run of lines comes to before running a line: the syntax check, then, once it has
// passed, the procedure collection into table.
struct RunPreparation {
  std::optional<std::string> title;  // the syntax check's title, taken also when it failed
  std::optional<Fault> fault;        // the message of the stage that refused the program
  // Where the walk begins: the collection's line before the program header.
  std::uint16_t lineBeforeHeader = 0;
};
RunPreparation prepareRun(const LineList& lines, ProcedureTable& table);

// What a run of lines would stop with before running a line. Changes nothing.
std::optional<Fault> faultBeforeRun(const LineList& lines);

}  // namespace lang
