#include "lang/normalize.h"

#include "lang/cp1251.h"

namespace lang {
namespace {

// Both strings put Ч before Ц; the pairs still match letter for letter. Й stands in neither,
// so a capital Й is never made small: pupils who type ЕСЛИ ВПЕРЕДИ КРАЙ get no keyword.
constexpr std::string_view kCapitalsUtf8 = "АБВГДЕЁЖЗИКЛМНОПРСТУФХЧЦШЩЪЫЬЭЮЯ";
constexpr std::string_view kSmallUtf8 = "абвгдеёжзиклмнопрстуфхчцшщъыьэюя";

using ByteMap = std::array<char, 256>;

ByteMap buildSmallLetterMap() {
  ByteMap map{};
  for (int b = 0; b < 256; ++b) map[b] = static_cast<char>(b);
  const std::string capitals = utf8ToCp1251(kCapitalsUtf8);
  const std::string small = utf8ToCp1251(kSmallUtf8);
  for (std::size_t p = 0; p < capitals.size(); ++p) {
    map[static_cast<unsigned char>(capitals[p])] = small[p];
  }
  return map;
}

const ByteMap& smallLetterMap() {
  static const ByteMap map = buildSmallLetterMap();
  return map;
}

}  // namespace

std::string normalizeLine(std::string_view editorLine) {
  const ByteMap& map = smallLetterMap();
  std::string out;
  out.reserve(editorLine.size());
  for (const char c : editorLine) {
    if (c != ' ') out += map[static_cast<unsigned char>(c)];
  }
  return out;
}

void normalizeProgram(const std::vector<std::string>& editorLines, LineList& lines) {
  for (const std::string& editorLine : editorLines) {
    std::string entry = normalizeLine(editorLine);
    if (!entry.empty()) lines.push_back(std::move(entry));
  }
}

}  // namespace lang
