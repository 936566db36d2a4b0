/*
 * Converts the UTF-8 keyword table to Windows-1251 once, on first use, and answers each lookup and
 * comparison here by matching bytes against that copy, so lines must arrive already normalized.
 */
#include "lang/keywords.h"

#include "lang/cp1251.h"

namespace lang {
namespace {

constexpr std::array<std::string_view, 19> kKeywordsUtf8 = {
    "",
    "шаг",
    "поворот",
    "прыжок",
    "процедура",
    "нач",
    "кон",
    "покавперединекрайповторять",
    "нц",
    "кц",
    "кв",
    "то",
    "иначе",
    "есливперединекрай",
    "есливпередикрай",
    "сделай",
    "программа",
    "начало",
    "конец",
};

}  // namespace

const std::array<std::string, 19>& keywords() {
  static const auto words = [] {
    std::array<std::string, 19> w;
    for (std::size_t n = 0; n < w.size(); ++n) w[n] = utf8ToCp1251(kKeywordsUtf8[n]);
    return w;
  }();
  return words;
}

const std::string& word(Keyword k) { return keywords()[k]; }

// A shorter keyword can open a longer one: "конец" begins with "кон", so telling those two apart
// takes equals.
bool beginsWith(std::string_view text, Keyword k) { return text.starts_with(word(k)); }

bool equals(std::string_view text, Keyword k) { return text == word(k); }

bool stripPrefix(std::string_view& text, Keyword k) {
  const std::string& w = word(k);
  if (!text.starts_with(w)) return false;
  // Only the view moves, so a caller can work out the keyword's offset from the change in size.
  text.remove_prefix(w.size());
  return true;
}

std::uint16_t keywordNumber(std::string_view line) {
  const auto& words = keywords();
  std::uint16_t found = 0;
  for (std::size_t n = 1; n < words.size(); ++n) {
    if (words[n] == line) found = static_cast<std::uint16_t>(n);
  }
  return found;
}

}  // namespace lang
