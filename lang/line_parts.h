#pragma once
// The keyword parts of a line as the syntax check sees it, for colouring the editor by kind.
#include <cstddef>
#include <string_view>
#include <vector>

namespace lang {

enum class WordKind {
  kCommand,  // шаг, поворот, прыжок
  kControl,  // loops and branches: their headers, нц, кц, кв, то, иначе
  kStructure,  // program and procedure lines: headers, calls, начало, конец, нач, кон
  kName,       // the name after a procedure header, a call or the program header
};

// Bytes begin .. begin + length - 1 of the normalized line.
struct LinePart {
  std::size_t begin = 0;
  std::size_t length = 0;
  WordKind kind = WordKind::kCommand;
  bool operator==(const LinePart&) const = default;
};

// The parts of a normalized line, in order. A line the vocabulary test would refuse has none,
// so a line that stays uncoloured is one the syntax check reports.
std::vector<LinePart> lineParts(std::string_view entry);

}  // namespace lang
