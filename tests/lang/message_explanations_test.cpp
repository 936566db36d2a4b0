// Every numbered message has its explanation; the wrong program of each that the syntax check alone
// refuses gets exactly that message, and the same program put right passes. The programs that
// stop while running are run in the window (tests/app/editor_help_test.cpp).
#include "lang/message_explanations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/messages.h"
#include "lang/syntax_check.h"
#include "support/cp.h"

namespace {

using Example = lang::MessageExplanation::Example;
using testing_support::cp;
using testing_support::utf8;

// Takes a program as one text with '\n' between its lines, passes it through the same
// normalization as the editor's lines and returns the number of the message the check before
// running gives. A program without a fault gives nullopt.
std::optional<std::uint16_t> syntaxFaultKind(const std::string& program) {
  std::vector<std::string> editorLines;
  std::size_t from = 0;
  // Here from is the start of the current line and at the newline that ends it. The step of the
  // loop searches from the new value of from, so the body must move it past the newline first, or
  // the same newline would be found forever.
  for (std::size_t at = program.find('\n'); at != std::string::npos;
       at = program.find('\n', from)) {
    editorLines.push_back(program.substr(from, at - from));
    from = at + 1;
  }
  // The last line has no newline after it and is added here; a program of one line comes only from
  // this call. If the text ends in '\n', this adds an empty line, which normalizeProgram drops.
  editorLines.push_back(program.substr(from));
  lang::LineList lines;
  lang::normalizeProgram(editorLines, lines);
  const std::optional<lang::Fault> fault = lang::faultBeforeRun(lines);
  if (!fault) return std::nullopt;
  // The fault carries its message as finished text, so the number is read back out of that line.
  return lang::errorKindOf(fault->errorLine);
}

// The meaning of each message, pinned: a change to what the pupil reads is a change on purpose.
TEST(MessageExplanations, EveryMessageHasItsExplanation) {
  // The item at index 0 belongs to message 1. Neighbouring literals join into one string, so only
  // the commas separate the meanings; a lost comma would merge two of them, and the size check
  // below would then fail.
  const char* const meanings[] = {
      "В строке стоит то, чего ЗОЛТ не знает: опечатка, лишняя буква, латинская буква вместо "
      "русской или две команды в одной строке. Пиши в каждой строке одну команду так, как она "
      "написана в справке.",
      "Перед строкой «начало» нет строки «Программа» с именем программы. Программа всегда "
      "начинается с этой строки.",
      "Сразу после строки «Программа …» должна стоять строка «начало».",
      "В программе нет строки «конец». Последней строкой программы всегда пиши «конец».",
      "Слово «нач» стоит не сразу после строки «Процедура …». «нач» открывает только "
      "процедуру, а процедуру объявляют до строки «Программа».",
      "Сразу после строки «Процедура …» должна стоять строка «нач».",
      "Процедура открыта словом «нач», но не закрыта словом «кон», или «кон» лишний. У каждого "
      "«нач» должен быть свой «кон».",
      "Слово «нц» стоит не сразу после строки «Пока впереди не край повторять». «нц» "
      "открывает только цикл.",
      "Сразу после строки «Пока впереди не край повторять» должна стоять строка «нц».",
      "Цикл открыт словом «нц», но не закрыт словом «кц», или «кц» лишний. У каждого «нц» "
      "должен быть свой «кц».",
      "Строка «то то» стоит не сразу после строки «Если впереди …». «то» бывает только в "
      "ветвлении, один раз в строке, и после него пишут команду.",
      "Сразу после строки «Если впереди не край» или «Если впереди край» должна стоять строка, "
      "которая начинается с «то».",
      "Ветвление не закрыто словом «кв», или «кв» лишний. Каждое ветвление заканчивается "
      "строкой «кв».",
      "Цикл повторяется, пока ЗОЛТ не встанет лицом к краю, а команды цикла его к краю не "
      "ведут: одни повороты не двигают его с места. После 250 команд цикл остановлен. Сделай "
      "так, чтобы в цикле был шаг или прыжок вперёд.",
      "Между «нц» и «кц» нет ни одной команды, которая двигает ЗОЛТа, поэтому он никогда не "
      "дойдёт до края и цикл не кончится. Впиши в цикл шаг или прыжок.",
      "Процедура вызывает сама себя, и ЗОЛТ снова и снова оказывается на том же месте: она "
      "повторялась бы без конца. Повторяй команды циклом, а не вызовом процедуры изнутри неё "
      "самой.",
      "Процедуры, циклы и ветвления вложены друг в друга так глубоко, что ЗОЛТ не может это "
      "выполнить. Обычно так бывает, когда процедуры вызывают друг друга по кругу. Повторяй "
      "команды циклом.",
      "Программа выполнила два миллиона команд и всё ещё не кончилась. Наверное, циклы или "
      "процедуры повторяют друг друга без конца. Проверь, что каждый цикл доводит ЗОЛТа до "
      "края.",
      "В программе больше 65 535 строк с командами: столько строк ЗОЛТ не может пронумеровать. "
      "Одинаковые команды подряд собери в цикл или в процедуру.",
      "В программе объявлено больше 50 процедур. Объедини одинаковые процедуры в одну.",
      "Это не ошибка в программе: ты сам остановил её клавишей Esc, командой «Стоп» или кнопкой "
      "«Стоп». Нарисованное осталось на поле. Чтобы увидеть программу целиком, запусти её снова "
      "и дождись конца.",
  };
  // A new message at the end of the table must come with its explanation.
  ASSERT_EQ(std::size(meanings), std::size_t{lang::kLastErrorKind});
  // Messages are numbered from 1, hence kind - 1 as the index into the table.
  for (std::uint16_t kind = 1; kind <= lang::kLastErrorKind; ++kind) {
    SCOPED_TRACE(kind);
    const lang::MessageExplanation* e = lang::messageExplanation(kind);
    // Has to stop the test on null, because the lines below read through the pointer.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(utf8(e->meaning), meanings[kind - 1]);
    EXPECT_FALSE(e->wrong.empty());
    EXPECT_FALSE(e->right.empty());
    EXPECT_NE(e->wrong, e->right);
  }
  // Both neighbours of the valid range, 0 and one past the last kind, must give null and not an
  // explanation.
  EXPECT_EQ(lang::messageExplanation(0), nullptr);
  EXPECT_EQ(lang::messageExplanation(lang::kLastErrorKind + 1), nullptr);
}

// Every example falls into one of three groups: a sketch is not checked at all, a syntax example
// has both its programs checked, and for the rest only the right program is.
TEST(MessageExplanations, TheSyntaxCheckGivesEachWrongProgramItsMessageAndPassesTheRightOne) {
  int checked = 0;
  for (std::uint16_t kind = 1; kind <= lang::kLastErrorKind; ++kind) {
    // Dereferenced without a check, so this relies on every kind having an explanation, which the
    // test above establishes.
    const lang::MessageExplanation& e = *lang::messageExplanation(kind);
    SCOPED_TRACE(kind);
    if (e.example == Example::kSketch) continue;
    // Stands before the next skip on purpose: the right program must pass the syntax check even
    // where the wrong one is not put to it here.
    EXPECT_EQ(syntaxFaultKind(e.right), std::nullopt);
    if (e.example != Example::kSyntaxCheck) continue;
    EXPECT_EQ(syntaxFaultKind(e.wrong), kind);
    ++checked;
  }
  // Without this count, an example moved to another group would simply be skipped and the loop
  // would still pass. Change the number together with the group of an example.
  EXPECT_EQ(checked, 13);
}

// Reading must undo formatError, and the highest number, 21, must still be accepted; a line number
// of 0 does not disturb it. Refused are a missing number, 22 and 0 on either side of the range, a
// missing bracket at either end, and a minus sign.
TEST(MessageExplanations, TheKindIsReadFromTheErrorLine) {
  EXPECT_EQ(lang::errorKindOf(lang::formatError(9, 2)), 9);
  EXPECT_EQ(lang::errorKindOf(lang::formatError(21, 0)), 21);
  for (const char* other : {"", "[Ошибка ] В строке", "[Ошибка 22] В строке №1-\"x\"", "[Ошибка 0]",
                            "[Ошибка 3", "Ошибка 3]", "[Ошибка -1]"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(lang::errorKindOf(cp(other)), std::nullopt);
  }
}

}  // namespace
