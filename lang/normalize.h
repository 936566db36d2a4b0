#pragma once
// The pupil's editor text becomes the line list: the one form every later stage reads.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

// Normalized program lines (Windows-1251), indexed from 0; shown to the pupil as index + 1.
using LineList = std::vector<std::string>;

// Line indices are 16-bit. The count itself must fit too: a missing "конец" is reported
// at the index one past the last entry, and a body range may end one past its last line.
inline constexpr std::size_t kMaxEntries = 65535;

// The eighteen keywords in normalized Windows-1251 form; slot 0 is unused so that
// CommandWords()[n] is keyword number n.
const std::array<std::string, 19>& CommandWords();

// One editor line: spaces dropped, the 32 Cyrillic capitals but Й made small.
std::string normalizeLine(std::string_view editorLine);

// Appends the normalized non-empty editor lines to lines.
void probel(const std::vector<std::string>& editorLines, LineList& lines);

// Number (1-18) of the last keyword equal to line, 0 when none is.
std::uint16_t vhodit(std::string_view line);

// Keyword numbers as CommandWords() holds them; keep in step with its table.
enum Keyword : std::uint16_t {
  kStep = 1,          // "шаг"
  kTurn,              // "поворот"
  kJump,              // "прыжок"
  kProcedure,         // "процедура", followed by the name
  kProcedureStart,    // "нач"
  kProcedureEnd,      // "кон"
  kLoopHeader,        // "покавперединекрайповторять"
  kLoopStart,         // "нц"
  kLoopEnd,           // "кц"
  kBranchEnd,         // "кв"
  kThen,              // "то", a prefix of a then-line
  kElse,              // "иначе", a prefix of an else-line
  kIfNoEdge,          // "есливперединекрай"
  kIfEdge,            // "есливпередикрай"
  kCall,              // "сделай", followed by the name
  kProgram,           // "программа", followed by the name
  kProgramStart,      // "начало"
  kProgramEnd,        // "конец"
};

// The keyword's normalized Windows-1251 text.
const std::string& word(Keyword k);

// Whether text's first characters (as many as the keyword has) equal the keyword.
bool beginsWith(std::string_view text, Keyword k);

// Whether the whole text equals the keyword.
bool equals(std::string_view text, Keyword k);

}  // namespace lang
