#pragma once
// The numbered messages of the error line, in the order pupils and teachers know them.
// Kinds 1-13 come from the syntax check; 14 on are the run-time stops and limits.
// Pupils and worksheets quote these numbers, so new kinds go only at the end; the message
// table test in tests/interp pins every text as the pupil sees it.
#include <cstdint>
#include <string>
#include <string_view>

namespace lang {

enum ErrorKind : std::uint16_t {
  kBadCommand = 1,          // "Неверная команда или синтаксис!"
  kNoProgram = 2,           // "Не обьявлена программа!"
  kNoProgramStart = 3,      // "Не обьевлено начало програмы!"
  kNoProgramEnd = 4,        // "Не обьевлен конец програмы!"
  kNoProcedure = 5,         // "Процедура не обьявлена!"
  kNoProcedureStart = 6,    // "Не обьявлено начало процедуры!"
  kNoProcedureEnd = 7,      // "Не обьявлен конец процедуры!"
  kNoLoop = 8,              // "Не обьявлен цикл!"
  kNoLoopStart = 9,         // "Не обьявлено начало цикла!"
  kNoLoopEnd = 10,          // "Не обьявлен конец цикла"
  kNoBranch = 11,           // "Не обьявлено ветвления"
  kNoBranchStart = 12,      // "Не обьявлено начало ветвления"
  kNoBranchEnd = 13,        // "Не обьявлен конец ветвления"
  kLoopCap = 14,            // a loop ran its kLoopLineLimit lines and still does not face the edge
  kLoopNeverEnds = 15,      // a loop whose passes run nothing can never reach the edge
  kEndlessRecursion = 16,   // a procedure entered again from the same place and heading
  kCallsTooDeep = 17,       // calls nested deeper than the interpreter allows
  kRunTooLong = 18,         // the run executed more lines than the budget allows
  kProgramTooLong = 19,     // more entries than a 16-bit line number can address
  kTooManyProcedures = 20,  // more procedure declarations than the table's kProcSlots slots
  kStoppedByPupil = 21,     // the pupil stopped the run (Esc or "Стоп")
};

inline constexpr std::uint16_t kLastErrorKind = kStoppedByPupil;

// The run's limits that its messages and their explanations name; the interpreter's run
// limits start from these. The other named limits are kMaxEntries and kProcSlots.
inline constexpr std::uint16_t kLoopLineLimit = 250;       // lines one loop statement may run
inline constexpr std::uint64_t kRunLineLimit = 2'000'000;  // lines one run may run

// text with every `mark` in it replaced by value: how a message says the number of a limit.
std::string filledIn(std::string_view text, std::string_view mark, std::string_view value);

// The text between the quotation marks, in Windows-1251; empty for an unknown kind.
const std::string& errorText(std::uint16_t kind);

// The whole error line: [Ошибка N] В строке №L-"text", L being index + 1.
// Empty for an unknown kind (the caller then leaves the error line alone).
std::string formatError(std::uint16_t kind, std::uint16_t index);

}  // namespace lang
