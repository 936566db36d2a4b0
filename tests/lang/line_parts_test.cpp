/*
 * Checks how a normalized line is cut into coloured parts. Each editor line goes through
 * normalizeLine and then lineParts, and partsOf turns the resulting positions back into text, so a
 * case fails on a wrong cut as well as on a wrong kind.
 */
#include "lang/line_parts.h"

#include <gtest/gtest.h>

#include "lang/normalize.h"
#include "support/cp.h"

namespace {

using lang::WordKind;
using testing_support::cp;

struct PartsCase {
  const char* editorLine;  // UTF-8
  // (text of the part in the normalized line, UTF-8; kind)
  std::vector<std::pair<std::string, WordKind>> parts;
};

// The part is cut out before the conversion to UTF-8, because begin and length count characters of
// the Windows-1251 entry, where a Cyrillic letter takes one byte and not two.
std::vector<std::pair<std::string, WordKind>> partsOf(const std::string& entry) {
  std::vector<std::pair<std::string, WordKind>> out;
  for (const lang::LinePart& p : lang::lineParts(entry)) {
    out.emplace_back(testing_support::utf8(entry.substr(p.begin, p.length)), p.kind);
  }
  return out;
}

// Lines are seen as the syntax check sees them: spaces gone, capitals small, Й left alone.
TEST(LineParts, ColoursKeywordLinesByKind) {
  // "то ШАГ" becomes "тошаг" and must split into "то" at 0, length 2, and "шаг" at 2, length 3. A
  // bare "процедура" gives no part for the missing name, while a bare "то" gives no parts at all.
  const PartsCase cases[] = {
      {"ШАГ", {{"шаг", WordKind::kCommand}}},
      {"По ворот", {{"поворот", WordKind::kCommand}}},
      {"ПОКА впереди не край ПОВТОРЯТЬ", {{"покавперединекрайповторять", WordKind::kControl}}},
      {"нц", {{"нц", WordKind::kControl}}},
      {"Кв", {{"кв", WordKind::kControl}}},
      {"Если впереди край", {{"есливпередикрай", WordKind::kControl}}},
      {"то ШАГ", {{"то", WordKind::kControl}, {"шаг", WordKind::kCommand}}},
      {"иначе прыжок", {{"иначе", WordKind::kControl}, {"прыжок", WordKind::kCommand}}},
      {"то то", {{"то", WordKind::kControl}, {"то", WordKind::kControl}}},
      {"Начало", {{"начало", WordKind::kStructure}}},
      {"кон", {{"кон", WordKind::kStructure}}},
      {"Программа Квадрат", {{"программа", WordKind::kStructure}, {"квадрат", WordKind::kName}}},
      {"процедура", {{"процедура", WordKind::kStructure}}},
      {"то сделай Линия",
       {{"то", WordKind::kControl}, {"сделай", WordKind::kStructure}, {"линия", WordKind::kName}}},
      // Lines the vocabulary test refuses stay uncoloured, prefix and all.
      {"ПОКА ВПЕРЕДИ НЕ КРАЙ ПОВТОРЯТЬ", {}},
      {"то шагни", {}},
      {"то", {}},
      {"\tшаг", {}},
      {"", {}},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.editorLine);
    EXPECT_EQ(partsOf(lang::normalizeLine(cp(c.editorLine))), c.parts);
  }
}

}  // namespace
