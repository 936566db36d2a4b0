/*
 * Keeps an explanation for each numbered message and finds the number in a reported error line, so
 * the result of errorKindOf can go straight to messageExplanation. The texts are written in UTF-8
 * in a constant table indexed by message kind. The first lookup turns the whole table into
 * Windows-1251 strings, putting the real limits in place of the marks on the way. Later lookups
 * share that one table, which is not changed again, so the pointers handed out stay good until the
 * program ends.
 */
#include "lang/message_explanations.h"

#include <array>
#include <charconv>

#include "lang/cp1251.h"
#include "lang/messages.h"
#include "lang/procedures.h"

namespace lang {
namespace {

using Example = MessageExplanation::Example;

// One row of the source table, in UTF-8. Views into literals let the table be constexpr;
// explanations() makes the owning strings from them. The fields stand in the same order as those
// of MessageExplanation.
struct ExplanationUtf8 {
  // This text and the two programs below may all hold "{limit}" and "{over}", since all three pass
  // through the same filling step.
  std::string_view meaning;
  std::string_view wrong;
  std::string_view right;
  Example example;
};

// Indexed by message kind; slot 0 unused. Each wrong program gets exactly its own message
// and the right one none, as the explanations test shows through a syntax check or a run of
// both. "{limit}" stands for the number of the limit the message reports, "{over}" for the
// first number past it, as limitSaid says them.
constexpr std::array<ExplanationUtf8, kLastErrorKind + 1> kExplanationsUtf8 = {{
    {},
    // 1
    {"В строке стоит то, чего ЗОЛТ не знает: опечатка, лишняя буква, латинская буква вместо "
     "русской или две команды в одной строке. Пиши в каждой строке одну команду так, как она "
     "написана в справке.",
     "Программа Линия\nначало\nшаги\nконец", "Программа Линия\nначало\nшаг\nконец",
     Example::kSyntaxCheck},
    // 2
    {"Перед строкой «начало» нет строки «Программа» с именем программы. Программа всегда "
     "начинается с этой строки.",
     "начало\nшаг\nконец", "Программа Линия\nначало\nшаг\nконец", Example::kSyntaxCheck},
    // 3
    {"Сразу после строки «Программа …» должна стоять строка «начало».",
     "Программа Линия\nшаг\nконец", "Программа Линия\nначало\nшаг\nконец", Example::kSyntaxCheck},
    // 4
    {"В программе нет строки «конец». Последней строкой программы всегда пиши «конец».",
     "Программа Линия\nначало\nшаг", "Программа Линия\nначало\nшаг\nконец", Example::kSyntaxCheck},
    // 5
    {"Слово «нач» стоит не сразу после строки «Процедура …». «нач» открывает только "
     "процедуру, а процедуру объявляют до строки «Программа».",
     "Программа Линия\nначало\nнач\nшаг\nкон\nконец",
     "Процедура Шаги\nнач\nшаг\nкон\nПрограмма Линия\nначало\nсделай Шаги\nконец",
     Example::kSyntaxCheck},
    // 6
    {"Сразу после строки «Процедура …» должна стоять строка «нач».",
     "Процедура Шаги\nшаг\nкон\nПрограмма Линия\nначало\nсделай Шаги\nконец",
     "Процедура Шаги\nнач\nшаг\nкон\nПрограмма Линия\nначало\nсделай Шаги\nконец",
     Example::kSyntaxCheck},
    // 7
    {"Процедура открыта словом «нач», но не закрыта словом «кон», или «кон» лишний. У каждого "
     "«нач» должен быть свой «кон».",
     "Процедура Шаги\nнач\nшаг\nПрограмма Линия\nначало\nсделай Шаги\nконец",
     "Процедура Шаги\nнач\nшаг\nкон\nПрограмма Линия\nначало\nсделай Шаги\nконец",
     Example::kSyntaxCheck},
    // 8
    {"Слово «нц» стоит не сразу после строки «Пока впереди не край повторять». «нц» "
     "открывает только цикл.",
     "Программа Линия\nначало\nнц\nшаг\nкц\nконец",
     "Программа Линия\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\nконец",
     Example::kSyntaxCheck},
    // 9
    {"Сразу после строки «Пока впереди не край повторять» должна стоять строка «нц».",
     "Программа Линия\nначало\nПока впереди не край повторять\nшаг\nкц\nконец",
     "Программа Линия\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\nконец",
     Example::kSyntaxCheck},
    // 10
    {"Цикл открыт словом «нц», но не закрыт словом «кц», или «кц» лишний. У каждого «нц» "
     "должен быть свой «кц».",
     "Программа Линия\nначало\nПока впереди не край повторять\nнц\nшаг\nконец",
     "Программа Линия\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\nконец",
     Example::kSyntaxCheck},
    // 11
    {"Строка «то то» стоит не сразу после строки «Если впереди …». «то» бывает только в "
     "ветвлении, один раз в строке, и после него пишут команду.",
     "Программа Линия\nначало\nшаг\nто то\nкв\nконец",
     "Программа Линия\nначало\nЕсли впереди не край\nто шаг\nкв\nконец", Example::kSyntaxCheck},
    // 12
    {"Сразу после строки «Если впереди не край» или «Если впереди край» должна стоять строка, "
     "которая начинается с «то».",
     "Программа Линия\nначало\nЕсли впереди не край\nшаг\nкв\nконец",
     "Программа Линия\nначало\nЕсли впереди не край\nто шаг\nкв\nконец", Example::kSyntaxCheck},
    // 13
    {"Ветвление не закрыто словом «кв», или «кв» лишний. Каждое ветвление заканчивается "
     "строкой «кв».",
     "Программа Линия\nначало\nЕсли впереди не край\nто шаг\nконец",
     "Программа Линия\nначало\nЕсли впереди не край\nто шаг\nкв\nконец", Example::kSyntaxCheck},
    // 14
    {"Цикл повторяется, пока ЗОЛТ не встанет лицом к краю, а команды цикла его к краю не "
     "ведут: одни повороты не двигают его с места. После {limit} команд цикл остановлен. Сделай "
     "так, чтобы в цикле был шаг или прыжок вперёд.",
     "Программа Круг\nначало\nшаг\nповорот\nшаг\nПока впереди не край повторять\nнц\nповорот\n"
     "кц\nконец",
     "Программа Круг\nначало\nшаг\nповорот\nшаг\nПока впереди не край повторять\nнц\nшаг\nкц\n"
     "конец",
     Example::kRun},
    // 15
    {"Между «нц» и «кц» нет ни одной команды, которая двигает ЗОЛТа, поэтому он никогда не "
     "дойдёт до края и цикл не кончится. Впиши в цикл шаг или прыжок.",
     "Программа Линия\nначало\nПока впереди не край повторять\nнц\nкц\nконец",
     "Программа Линия\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\nконец", Example::kRun},
    // 16
    {"Процедура вызывает сама себя, и ЗОЛТ снова и снова оказывается на том же месте: она "
     "повторялась бы без конца. Повторяй команды циклом, а не вызовом процедуры изнутри неё "
     "самой.",
     "Процедура Линия\nнач\nшаг\nсделай Линия\nкон\nПрограмма Т\nначало\nсделай Линия\nконец",
     "Процедура Линия\nнач\nПока впереди не край повторять\nнц\nшаг\nкц\nкон\nПрограмма Т\n"
     "начало\nсделай Линия\nконец",
     Example::kRun},
    // 17
    {"Процедуры, циклы и ветвления вложены друг в друга так глубоко, что ЗОЛТ не может это "
     "выполнить. Обычно так бывает, когда процедуры вызывают друг друга "
     "по кругу. Повторяй команды циклом.",
     "Процедура А\nнач\nшаг\nсделай Б\nкон\nПроцедура Б\nнач\nповорот\nсделай А\nкон\n. . .",
     "Процедура А\nнач\nшаг\nповорот\nкон\n. . .\nПока впереди не край повторять\nнц\n"
     "сделай А\nкц",
     Example::kSketch},
    // 18
    {"Программа выполнила {limit} команд и всё ещё не кончилась. Наверное, циклы или "
     "процедуры повторяют друг друга без конца. Проверь, что каждый цикл доводит ЗОЛТа до "
     "края.",
     "Пока впереди не край повторять\nнц\nсделай Круг\nкц\n. . .",
     "Пока впереди не край повторять\nнц\nшаг\nкц\n. . .", Example::kSketch},
    // 19
    {"В программе больше {limit} строк с командами: столько строк ЗОЛТ не может пронумеровать. "
     "Одинаковые команды подряд собери в цикл или в процедуру.",
     "Программа Длинная\nначало\nшаг\nшаг\n. . . (70 000 строк «шаг»)\nконец",
     "Программа Длинная\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\nконец",
     Example::kSketch},
    // 20
    {"В программе объявлено больше {limit} процедур. Объедини одинаковые процедуры в одну.",
     "Процедура П1\nнач\nшаг\nкон\n. . .\nПроцедура П{over}\nнач\nшаг\nкон",
     "Процедура П1\nнач\nшаг\nкон\n. . .\nПроцедура П{limit}\nнач\nшаг\nкон", Example::kSketch},
    // 21
    {"Это не ошибка в программе: ты сам остановил её клавишей Esc, командой «Стоп» или кнопкой "
     "«Стоп». Нарисованное осталось на поле. Чтобы увидеть программу целиком, запусти её снова "
     "и дождись конца.",
     "«Выполнить» (F9), потом Esc", "«Выполнить» (F9), и дождись конца", Example::kSketch},
}};

// 65 535: digits in groups of three, a space between them.
std::string groupedDigits(std::uint64_t n) {
  // Works from the right, so an inserted space never shifts a place still to be visited. For
  // 1234567 the spaces go in at 4 and then at 1, giving "1 234 567". The test at > 3 keeps a
  // number of three or six digits from starting with a space.
  std::string digits = std::to_string(n);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, " ");
  return digits;
}

// Whole millions up to nine in words ("два миллиона"), any other count in digits.
std::string inWords(std::uint64_t n) {
  constexpr std::uint64_t kMillion = 1'000'000;
  // Indexed by the number of millions; slot 0 only fills the place, as zero millions never gets
  // this far. The words are UTF-8, like the texts they are put into.
  constexpr std::array<std::string_view, 10> kUnits = {"",     "один",  "два",  "три",    "четыре",
                                                       "пять", "шесть", "семь", "восемь", "девять"};
  const std::uint64_t m = n / kMillion;
  // Digits are used for anything but a whole count of one to nine millions: 1 500 000 has a
  // remainder, 0 has no millions, and 10 000 000 is past the last word. The last test also keeps
  // the index below within kUnits.
  if (n % kMillion != 0 || m == 0 || m >= kUnits.size()) return groupedDigits(n);
  // The Russian noun changes with the count: один миллион, два to четыре миллиона, пять to девять
  // миллионов. Three forms are enough because m is 1 to 9 here; from 21 on the endings would
  // repeat and need another rule.
  const std::string_view noun = m == 1 ? "миллион" : m < 5 ? "миллиона" : "миллионов";
  return std::string(kUnits[m]) + " " + std::string(noun);
}

// The limit the message of kind reports, as its explanation says it, and the number past it.
struct LimitSaid {
  std::string limit;
  // Filled only for the limit on procedures, the one text that names the first item too many.
  std::string over;
};
// Takes the numbers from the constants themselves, so an explanation follows when a limit changes.
// A new text that uses "{limit}" or "{over}" needs its own case here, or the mark gets an empty
// string.
LimitSaid limitSaid(std::size_t kind) {
  switch (kind) {
    case kLoopCap: return {std::to_string(kLoopLineLimit), {}};
    case kRunTooLong: return {inWords(kRunLineLimit), {}};
    case kProgramTooLong: return {groupedDigits(kMaxEntries), {}};
    // Plain digits without grouping, because they are also joined to "П" as procedure names in the
    // example: П{limit} is the last one that fits and П{over} the first that does not.
    case kTooManyProcedures: return {std::to_string(kProcSlots), std::to_string(kProcSlots + 1)};
    default: return {};
  }
}

// The function-local static is built on the first call, once even when several threads call
// together.
const std::array<MessageExplanation, kLastErrorKind + 1>& explanations() {
  static const auto table = [] {
    std::array<MessageExplanation, kLastErrorKind + 1> t;
    // The index is the message kind, which limitSaid relies on. If kLastErrorKind grows without a
    // new row in the source table, the code still compiles and the added slots have empty texts.
    for (std::size_t i = 0; i < t.size(); ++i) {
      const ExplanationUtf8& e = kExplanationsUtf8[i];
      const LimitSaid said = limitSaid(i);
      const auto text = [&](std::string_view utf8) {
        // The marks are filled in before the conversion, since inWords gives UTF-8 words; put in
        // afterwards, they would mix two encodings in one string.
        return utf8ToCp1251(filledIn(filledIn(utf8, "{limit}", said.limit), "{over}", said.over));
      };
      t[i] = {text(e.meaning), text(e.wrong), text(e.right), e.example};
    }
    return t;
  }();
  return table;
}

}  // namespace

const MessageExplanation* messageExplanation(std::uint16_t kind) {
  // Slot 0 exists in the table but explains nothing, so it is refused just like a number past the
  // end.
  if (kind == 0 || kind > kLastErrorKind) return nullptr;
  return &explanations()[kind];
}

// Reads the number between the prefix and "]": "[Ошибка 12] ..." gives 12. What follows the
// bracket is not looked at. The view is a copy, so cutting its front leaves the caller's text as
// it was.
std::optional<std::uint16_t> errorKindOf(std::string_view errorLine) {
  // Converted once to Windows-1251, because the error line is compared with it byte by byte.
  static const std::string prefix = utf8ToCp1251("[Ошибка ");
  if (!errorLine.starts_with(prefix)) return std::nullopt;
  errorLine.remove_prefix(prefix.size());
  // from_chars skips no spaces and takes no sign for an unsigned number, so a second space or a
  // minus before the digits makes the line no error line.
  unsigned kind = 0;
  const auto [end, error] =
      std::from_chars(errorLine.data(), errorLine.data() + errorLine.size(), kind);
  // The test for the end of the text must come before *end is read, as a view need not have a byte
  // after its last one: "[Ошибка 12" stops there. "[Ошибка 12a]" fails on the bracket. The range
  // is checked on the full unsigned value, so 65537 is refused and not cut down to 1 by the cast
  // below.
  if (error != std::errc() || end == errorLine.data() ||
      end == errorLine.data() + errorLine.size() || *end != ']' || kind == 0 ||
      kind > kLastErrorKind) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(kind);
}

}  // namespace lang
