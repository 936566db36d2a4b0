#include "lang/help_topics.h"

#include <array>
#include <vector>

#include "lang/cp1251.h"
#include "lang/line_parts.h"
#include "lang/normalize.h"

namespace lang {
namespace {

// In keyword order, slot 0 unused.
constexpr std::array<std::string_view, 19> kMeaningsUtf8 = {
    "",
    "ШАГ: ЗОЛТ идёт на одну клетку вперёд и рисует линию.",
    "ПОВОРОТ: ЗОЛТ поворачивается на 90 градусов против часовой стрелки.",
    "ПРЫЖОК: ЗОЛТ перепрыгивает на одну клетку вперёд, не рисуя линию.",
    "Процедура: объявляет процедуру; её имя пишут на этой же строке, команды — между «нач» и "
    "«кон».",
    "нач: открывает команды процедуры.",
    "кон: закрывает команды процедуры.",
    "Пока впереди не край повторять: повторяет команды между «нц» и «кц», пока ЗОЛТ не встанет "
    "лицом к краю.",
    "нц: открывает команды цикла.",
    "кц: закрывает команды цикла.",
    "кв: закрывает ветвление.",
    "то: команда после «то» выполняется, когда условие ветвления верно.",
    "иначе: команда после «иначе» выполняется, когда условие ветвления неверно.",
    "Если впереди не край: ветвление; «то» выполняется, когда перед ЗОЛТом есть место для шага.",
    "Если впереди край: ветвление; «то» выполняется, когда ЗОЛТ стоит лицом к краю поля.",
    "сделай: выполняет команды процедуры, имя которой написано после этого слова.",
    "Программа: начинает программу; её имя пишут на этой же строке.",
    "начало: открывает команды программы.",
    "конец: заканчивает программу; это всегда последняя строка.",
};

// The normalized line and, for each of its bytes, the column of the editor line it comes from.
struct SeenLine {
  std::string entry;
  std::vector<std::size_t> column;
};

SeenLine seen(std::string_view editorLine) {
  SeenLine s{normalizeLine(editorLine), {}};
  s.column.reserve(s.entry.size());
  for (std::size_t i = 0; i < editorLine.size(); ++i) {
    if (editorLine[i] != ' ') s.column.push_back(i);
  }
  return s;
}

// The keyword a part of the line stands for; a name part has none.
std::optional<Keyword> keywordOf(const std::string& entry, const LinePart& part) {
  if (part.kind == WordKind::kName) return std::nullopt;
  const std::uint16_t n = keywordNumber(std::string_view(entry).substr(part.begin, part.length));
  if (n == 0) return std::nullopt;
  return static_cast<Keyword>(n);
}

// For a line the syntax check refuses: the prefix it begins with when nothing follows it, else the
// longest keyword the rest begins with, else the first keyword the rest could grow into.
// A capital Й, which normalization leaves alone, is taken as small here: the pupil who typed
// ЕСЛИ ВПЕРЕДИ КРАЙ wants help on the branch all the same.
std::optional<Keyword> nearestKeyword(std::string seenEntry) {
  static const std::string capital = utf8ToCp1251("Й");
  static const std::string small = utf8ToCp1251("й");
  for (char& c : seenEntry) {
    if (c == capital[0]) c = small[0];
  }
  std::string_view entry = seenEntry;
  std::optional<Keyword> prefix;
  for (const Keyword k : {kThen, kElse}) {
    if (stripPrefix(entry, k)) prefix = k;
  }
  if (entry.empty()) return prefix;
  std::optional<Keyword> best;
  for (std::size_t n = 1; n < keywords().size(); ++n) {
    const auto k = static_cast<Keyword>(n);
    if (beginsWith(entry, k) && (!best || word(k).size() > word(*best).size())) best = k;
  }
  if (best) return best;
  for (std::size_t n = 1; n < keywords().size(); ++n) {
    if (keywords()[n].starts_with(entry)) return static_cast<Keyword>(n);
  }
  return std::nullopt;
}

// The part holding byte at of the normalized line.
const LinePart* partHolding(const std::vector<LinePart>& parts, std::size_t at) {
  for (const LinePart& part : parts) {
    if (at >= part.begin && at < part.begin + part.length) return &part;
  }
  return nullptr;
}

}  // namespace

std::optional<Keyword> constructAt(std::string_view editorLine, std::size_t column) {
  const SeenLine line = seen(editorLine);
  if (line.entry.empty()) return std::nullopt;
  const std::vector<LinePart> parts = lineParts(line.entry);
  if (parts.empty()) return nearestKeyword(line.entry);
  // The character after the cursor, or the one before it when spaces or the line's end follow.
  std::size_t at = 0;
  while (at < line.column.size() && line.column[at] < column) ++at;
  const bool onCharacter = at < line.column.size() && line.column[at] == column;
  if (!onCharacter && at > 0) --at;
  if (at >= line.entry.size()) at = line.entry.size() - 1;
  const LinePart* part = partHolding(parts, at);
  if (part == nullptr) return std::nullopt;
  // A name belongs to the header word just before it.
  if (part->kind == WordKind::kName && part != parts.data()) --part;
  return keywordOf(line.entry, *part);
}

std::optional<Keyword> keywordUnder(std::string_view editorLine, std::size_t index) {
  if (index >= editorLine.size()) return std::nullopt;
  const SeenLine line = seen(editorLine);
  const std::vector<LinePart> parts = lineParts(line.entry);
  // Bytes of the normalized line just before and from the character on.
  std::size_t after = 0;
  while (after < line.column.size() && line.column[after] < index) ++after;
  if (after >= line.column.size()) return std::nullopt;
  const LinePart* part = partHolding(parts, after);
  if (part == nullptr) return std::nullopt;
  // A space counts only between two letters of one keyword.
  if (line.column[after] != index && (after == 0 || partHolding(parts, after - 1) != part)) {
    return std::nullopt;
  }
  return keywordOf(line.entry, *part);
}

const std::string& keywordMeaning(Keyword k) {
  static const auto meanings = [] {
    std::array<std::string, kMeaningsUtf8.size()> m;
    for (std::size_t n = 0; n < m.size(); ++n) m[n] = utf8ToCp1251(kMeaningsUtf8[n]);
    return m;
  }();
  return meanings[k < meanings.size() ? k : 0];
}

}  // namespace lang
