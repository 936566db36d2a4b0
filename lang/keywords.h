#pragma once
// The eighteen keywords of the language, numbered as pupils and the help text know them.
// Recognition, recording and the tests all read this one table.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lang {

// Keyword numbers as keywords() holds them; keep in step with its table.
enum Keyword : std::uint16_t {
  kStep = 1,        // "шаг"
  kTurn,            // "поворот"
  kJump,            // "прыжок"
  kProcedure,       // "процедура", followed by the name
  kProcedureStart,  // "нач"
  kProcedureEnd,    // "кон"
  kLoopHeader,      // "покавперединекрайповторять"
  kLoopStart,       // "нц"
  kLoopEnd,         // "кц"
  kBranchEnd,       // "кв"
  kThen,            // "то", a prefix of a then-line
  kElse,            // "иначе", a prefix of an else-line
  kIfNoEdge,        // "есливперединекрай"
  kIfEdge,          // "есливпередикрай"
  kCall,            // "сделай", followed by the name
  kProgram,         // "программа", followed by the name
  kProgramStart,    // "начало"
  kProgramEnd,      // "конец"
};

// The eighteen keywords in normalized Windows-1251 form; slot 0 is unused so that
// keywords()[n] is keyword number n.
const std::array<std::string, 19>& keywords();

// The keyword's normalized Windows-1251 text.
const std::string& word(Keyword k);

// Whether text's first characters (as many as the keyword has) equal the keyword.
bool beginsWith(std::string_view text, Keyword k);

// Whether the whole text equals the keyword.
bool equals(std::string_view text, Keyword k);

// Takes the keyword off the front of text when text begins with it; true when it did.
bool stripPrefix(std::string_view& text, Keyword k);

// Number (1-18) of the last keyword equal to line, 0 when none is.
std::uint16_t keywordNumber(std::string_view line);

}  // namespace lang
