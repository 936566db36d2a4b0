/*
 * Turns an error number into the Windows-1251 text a pupil reads. The UTF-8 table is indexed by
 * that number, so its order must follow ErrorKind. On first use every entry gets its limit filled
 * in and is converted once; errorText then returns references into that lasting table, and
 * formatError builds the whole line around such a text.
 */
#include "lang/messages.h"

#include <array>

#include "lang/cp1251.h"
#include "lang/procedures.h"

namespace lang {
namespace {

// Spelling is the program's own, mistakes included: pupils and worksheets quote these texts.
// "{}" stands for the number of the limit a message reports (limitOf).
constexpr std::array<std::string_view, kLastErrorKind + 1> kTextsUtf8 = {
    "",
    "Неверная команда или синтаксис!",
    "Не обьявлена программа!",
    "Не обьевлено начало програмы!",
    "Не обьевлен конец програмы!",
    "Процедура не обьявлена!",
    "Не обьявлено начало процедуры!",
    "Не обьявлен конец процедуры!",
    "Не обьявлен цикл!",
    "Не обьявлено начало цикла!",
    "Не обьявлен конец цикла",
    "Не обьявлено ветвления",
    "Не обьявлено начало ветвления",
    "Не обьявлен конец ветвления",
    "Цикл выполнил {} команд, а до края так и не дошёл!",
    "Этот цикл никогда не дойдёт до края!",
    "Процедура вызывает себя без конца!",
    "Слишком много вложенных процедур, циклов и ветвлений!",
    "Программа выполняется слишком долго!",
    "Слишком длинная программа!",
    "Больше {} процедур объявлять нельзя!",
    "Ты остановил программу!",
};

std::string limitOf(std::size_t kind) {
  switch (kind) {
    case kLoopCap: return std::to_string(kLoopLineLimit);
    case kTooManyProcedures: return std::to_string(kProcSlots);
    // A text with "{}" needs a case above: with this empty value its mark would simply vanish.
    default: return {};
  }
}

const std::array<std::string, kLastErrorKind + 1>& texts() {
  static const auto table = [] {
    std::array<std::string, kLastErrorKind + 1> t;
    for (std::size_t i = 0; i < t.size(); ++i) {
      t[i] = utf8ToCp1251(filledIn(kTextsUtf8[i], "{}", limitOf(i)));
    }
    return t;
  }();
  return table;
}

}  // namespace

std::string filledIn(std::string_view text, std::string_view mark, std::string_view value) {
  std::string out;
  // An empty mark is found at 0 forever and would never shorten text, hence the test. Only the
  // remainder is searched, so a mark inside value is not replaced again.
  for (std::size_t at = text.find(mark); !mark.empty() && at != std::string_view::npos;
       at = text.find(mark)) {
    out.append(text.substr(0, at)).append(value);
    text.remove_prefix(at + mark.size());
  }
  return out.append(text);
}

const std::string& errorText(std::uint16_t kind) {
  // Unknown kinds share entry 0, the empty text, which keeps the index in range.
  return texts()[kind <= kLastErrorKind ? kind : 0];
}

std::string formatError(std::uint16_t kind, std::uint16_t index) {
  if (kind == 0 || kind > kLastErrorKind) return {};
  static const std::string prefix = utf8ToCp1251("[Ошибка ");
  static const std::string middle = utf8ToCp1251("] В строке №");
  // The sum is wider than 16 bits: index 65535, reported for kProgramTooLong, shows as 65536, not
  // 0.
  return prefix + std::to_string(kind) + middle + std::to_string(unsigned{index} + 1) + "-\"" +
         errorText(kind) + "\"";
}

}  // namespace lang
