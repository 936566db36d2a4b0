/*
 * Runs short programs through the syntax check and compares the one message left standing, the
 * failed flag and the title with expected values. Editor lines are written in UTF-8, turned into
 * Windows-1251, normalised into a LineList and only then checked, so the line numbers in messages
 * count normalised entries. Other tests fill the LineList directly to reach its length limit, ask
 * faultBeforeRun for the same place as an index, or call reportError on its own. Messages are
 * compared whole in most places, so wording and punctuation count as behaviour.
 */
#include "lang/syntax_check.h"

#include <gtest/gtest.h>

#include <optional>

#include "lang/messages.h"
#include "lang/normalize.h"
#include "support/cp.h"

namespace {

using testing_support::cp;
using testing_support::utf8;

// One program as typed and what the check must leave behind. There is no separate field for
// failure: a filled errorLine means failed must be true. Error and title are independent, as in
// HeaderWithoutStartStillRenames, which expects error 3 and the title "круг" together.
struct SyntaxCase {
  const char* name;
  std::vector<std::string_view> editor;   // UTF-8 editor lines
  std::string_view errorLine;             // UTF-8; empty when the text passes
  // An empty title and no title are different results: a bare "программа" gives "", a program
  // without a header gives nullopt. A missing end also leaves nullopt, even with a header: see
  // NoEndThreeEntries, which starts with "программа 1".
  std::optional<std::string_view> title;  // UTF-8; nullopt when no header line was met
};

// Goes through normalizeProgram rather than building entries by hand, so the rows also pin what
// that step does to numbering. In LineNumbersCountEntriesNotEditorLines "шагни" is the fifth
// editor line, but the two blank ones are gone and the message says 3.
lang::SyntaxCheck checkEditorText(const std::vector<std::string_view>& editor) {
  std::vector<std::string> editorLines;
  for (auto line : editor) editorLines.push_back(cp(line));
  lang::LineList lines;
  lang::normalizeProgram(editorLines, lines);
  return lang::checkSyntax(lines);
}

const SyntaxCase kSyntaxCases[] = {
    {"InitialTextPasses", {"программа 123", "начало", "конец"}, "", "123"},
    {"NoHeaderNeeded", {"шаг", "конец"}, "", std::nullopt},
    {"WholeLanguagePasses",
     {"Процедура Линия", "нач", "шаг", "кон", "Программа Квадрат", "Начало",
      "Пока впереди не край повторять", "нц", "сделай Линия", "кц", "Если впереди край",
      "то поворот", "иначе прыжок", "кв", "Конец"},
     "",
     "квадрат"},
    {"EmptyHeaderNameIsEmptyTitle", {"программа", "начало", "конец"}, "", ""},
    {"LaterHeaderRenamesAgain",
     {"программа а", "начало", "конец", "программа б", "начало"},
     "",
     "б"},
    {"ExemptLinesTakeAnyText",
     {"процедура #1", "нач", "кон", "программа ~~", "начало", "сделай что-то?!", "конец"},
     "",
     "~~"},
    {"DoubleCountedThenNeedsTwoClosers",
     {"если впереди край", "то то", "кв", "кв", "конец"},
     "",
     std::nullopt},

    {"BadCommand",
     {"шаг", "шагни", "конец"},
     R"([Ошибка 1] В строке №2-"Неверная команда или синтаксис!")",
     std::nullopt},
    {"LineNumbersCountEntriesNotEditorLines",
     {"программа 1", "", "  ", "начало", "шагни", "конец"},
     R"([Ошибка 1] В строке №3-"Неверная команда или синтаксис!")",
     "1"},
    {"ThenAloneIsEmptyAfterStripping",
     {"если впереди край", "то", "кв", "конец"},
     R"([Ошибка 1] В строке №2-"Неверная команда или синтаксис!")",
     std::nullopt},
    {"ElseAloneIsEmptyAfterStripping",
     {"шаг", "иначе", "конец"},
     R"([Ошибка 1] В строке №2-"Неверная команда или синтаксис!")",
     std::nullopt},
    {"LinesAfterEndAreChecked",
     {"конец", "шагни"},
     R"([Ошибка 1] В строке №2-"Неверная команда или синтаксис!")",
     std::nullopt},
    {"ProgramStartFirst",
     {"начало", "конец"},
     R"([Ошибка 2] В строке №1-"Не обьявлена программа!")",
     std::nullopt},
    {"ProgramStartAfterOtherLine",
     {"шаг", "начало", "конец"},
     R"([Ошибка 2] В строке №2-"Не обьявлена программа!")",
     std::nullopt},
    {"HeaderWithoutStartStillRenames",
     {"программа Круг", "шаг", "конец"},
     R"([Ошибка 3] В строке №1-"Не обьевлено начало програмы!")",
     "круг"},
    {"NoEndThreeEntries",
     {"программа 1", "начало", "шаг"},
     R"([Ошибка 4] В строке №4-"Не обьевлен конец програмы!")",
     std::nullopt},
    {"NoEndEmptyList", {}, R"([Ошибка 4] В строке №1-"Не обьевлен конец програмы!")", std::nullopt},
    {"NoEndOnlyBlankLines",
     {"", "   "},
     R"([Ошибка 4] В строке №1-"Не обьевлен конец програмы!")",
     std::nullopt},
    {"ProcedureStartWithoutHeader",
     {"нач", "кон", "конец"},
     R"([Ошибка 5] В строке №1-"Процедура не обьявлена!")",
     std::nullopt},
    {"ProcedureHeaderWithoutStart",
     {"процедура а", "шаг", "конец"},
     R"([Ошибка 6] В строке №1-"Не обьявлено начало процедуры!")",
     std::nullopt},
    {"ProcedureUnclosedAtEnd",
     {"процедура а", "нач", "шаг", "конец"},
     R"([Ошибка 7] В строке №4-"Не обьявлен конец процедуры!")",
     std::nullopt},
    {"LoopStartFirst",
     {"нц", "кц", "конец"},
     R"([Ошибка 8] В строке №1-"Не обьявлен цикл!")",
     std::nullopt},
    {"LoopHeaderOnThenLineIsComparedWhole",
     {"если впереди не край", "то пока впереди не край повторять", "нц", "кц", "кв", "конец"},
     R"([Ошибка 8] В строке №3-"Не обьявлен цикл!")",
     std::nullopt},
    {"LoopHeaderWithoutStart",
     {"пока впереди не край повторять", "шаг", "конец"},
     R"([Ошибка 9] В строке №1-"Не обьявлено начало цикла!")",
     std::nullopt},
    {"LoopUnclosedAtEnd",
     {"пока впереди не край повторять", "нц", "шаг", "конец"},
     R"([Ошибка 10] В строке №4-"Не обьявлен конец цикла")",
     std::nullopt},
    {"LoopEndWithoutLoop",
     {"шаг", "кц", "конец"},
     R"([Ошибка 10] В строке №3-"Не обьявлен конец цикла")",
     std::nullopt},
    {"UnclosedLoopInProcedureReportedAgainAtEnd",
     {"процедура а", "нач", "пока впереди не край повторять", "нц", "шаг", "кон", "программа 1",
      "начало", "конец"},
     R"([Ошибка 10] В строке №9-"Не обьявлен конец цикла")",
     "1"},
    {"ThenWithoutBranchHeader",
     {"шаг", "то то", "конец"},
     R"([Ошибка 11] В строке №2-"Не обьявлено ветвления")",
     std::nullopt},
    {"BranchHeaderFollowedByCommand",
     {"если впереди не край", "шаг", "конец"},
     R"([Ошибка 12] В строке №1-"Не обьявлено начало ветвления")",
     std::nullopt},
    {"BranchHeaderLast",
     {"конец", "если впереди край"},
     R"([Ошибка 12] В строке №2-"Не обьявлено начало ветвления")",
     std::nullopt},
    {"BranchUnclosedAtEnd",
     {"если впереди край", "то шаг", "конец"},
     R"([Ошибка 13] В строке №3-"Не обьявлен конец ветвления")",
     std::nullopt},
    {"DoubleCountedThenWithOneCloser",
     {"если впереди край", "то то", "кв", "конец"},
     R"([Ошибка 13] В строке №4-"Не обьявлен конец ветвления")",
     std::nullopt},
    {"BranchReportStandsOverLoopReport",
     {"пока впереди не край повторять", "нц", "если впереди край", "то шаг", "конец"},
     R"([Ошибка 13] В строке №5-"Не обьявлен конец ветвления")",
     std::nullopt},
    {"ProcedureReportStandsOverBoth",
     {"процедура а", "нач", "пока впереди не край повторять", "нц", "если впереди край", "то шаг",
      "конец"},
     R"([Ошибка 7] В строке №7-"Не обьявлен конец процедуры!")",
     std::nullopt},
    {"LaterFatalErrorReplacesBlockEndReport",
     {"кц", "конец", "шагни"},
     R"([Ошибка 1] В строке №3-"Неверная команда или синтаксис!")",
     std::nullopt},
};

TEST(SyntaxCheck, ReportsTheLastErrorAndTakesTheTitle) {
  for (const SyntaxCase& c : kSyntaxCases) {
    SCOPED_TRACE(c.name);
    const lang::SyntaxCheck r = checkEditorText(c.editor);
    EXPECT_EQ(utf8(r.errorLine), c.errorLine);
    EXPECT_EQ(r.failed, !c.errorLine.empty());
    // Presence must agree before the title is dereferenced below. Being an ASSERT, a mismatch ends
    // the test and the remaining rows do not run.
    ASSERT_EQ(r.title.has_value(), c.title.has_value());
    if (c.title) {
      EXPECT_EQ(utf8(*r.title), *c.title);
    }
  }
}

// Line numbers are 16-bit: the largest list still gets exact numbers, a longer one is refused.
TEST(SyntaxCheck, LongestListsGetExactLineNumbers) {
  const std::string step = cp("шаг");
  lang::LineList lines(lang::kMaxEntries, step);
  EXPECT_EQ(utf8(lang::checkSyntax(lines).errorLine),
            R"([Ошибка 4] В строке №65536-"Не обьевлен конец програмы!")");

  // A stray loop end just before the last entry. The report belongs to the end line at index
  // 65534, hence 65535 in the text.
  lines[lang::kMaxEntries - 2] = cp("кц");
  lines.back() = cp("конец");
  EXPECT_EQ(utf8(lang::checkSyntax(lines).errorLine),
            R"([Ошибка 10] В строке №65535-"Не обьявлен конец цикла")");

  // One entry over the limit. The length message must stand instead of error 10, although the
  // stray "кц" and the end line are still in the list.
  lines.push_back(step);
  const lang::SyntaxCheck tooLong = lang::checkSyntax(lines);
  EXPECT_TRUE(tooLong.failed);
  EXPECT_EQ(utf8(tooLong.errorLine), R"([Ошибка 19] В строке №65536-"Слишком длинная программа!")");
}

struct FaultCase {
  const char* name;
  std::vector<std::string_view> editor;  // UTF-8 editor lines
  // Counted from zero, so it is one less than the line number in the message.
  std::optional<std::uint16_t> entry;    // the entry the standing message names
  int kind;                              // the message's number; 0 when the text passes
};

// The entry comes as data, the same index the message's line number is made from; messages
// about the list as a whole name none.
TEST(FaultBeforeRun, NamesTheEntryOfTheStandingMessage) {
  // "шаг", "конец" passes the syntax check in the table above, yet faultBeforeRun stops it with
  // kind 2: a run needs a program header, the check alone does not. In BadCommand the blank line
  // is dropped, which puts "шагни" at index 2. The neighbour rule points at the header, index 0,
  // not at the line that should have been its start.
  const FaultCase cases[] = {
      {"Passes", {"программа 1", "начало", "шаг", "конец"}, std::nullopt, 0},
      {"BadCommand", {"программа 1", "", "начало", "шагни", "конец"}, 2, 1},
      {"NeighbourRuleNamesTheCurrentLine", {"программа 1", "шаг", "конец"}, 0, 3},
      {"OpenLoopAtTheEnd", {"нц", "конец"}, 0, 8},
      {"BlockEndReportNamesTheEnd", {"пока впереди не край повторять", "нц", "конец"}, 2, 10},
      {"NoEndNamesNoEntry", {"программа 1", "начало"}, std::nullopt, 4},
      {"NoHeaderNamesNoEntry", {"шаг", "конец"}, std::nullopt, 2},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> editorLines;
    for (auto line : c.editor) editorLines.push_back(cp(line));
    lang::LineList lines;
    lang::normalizeProgram(editorLines, lines);
    const std::optional<lang::Fault> fault = lang::faultBeforeRun(lines);
    ASSERT_EQ(fault.has_value(), c.kind != 0);
    if (!fault) continue;
    EXPECT_EQ(fault->entry, c.entry);
    // rfind with position 0 can match only at the start, which makes it a prefix test. The closing
    // bracket belongs to the prefix, so kind 1 does not match a message of kind 10.
    EXPECT_EQ(utf8(fault->errorLine).rfind("[Ошибка " + std::to_string(c.kind) + "]", 0), 0u)
        << utf8(fault->errorLine);
    // The syntax check's own result agrees wherever it is the one that stops.
    const lang::SyntaxCheck check = lang::checkSyntax(lines);
    // The row without a header arrives here with failed false, because only faultBeforeRun objects
    // to it; there is then no entry to compare.
    if (check.failed) {
      EXPECT_EQ(check.faultEntry, c.entry);
    }
  }
}

// Each declaration takes three entries, so the one with index i starts at 3 * i and the
// fifty-first at 50 * 3 = 150. Getting 150 also shows that the first fifty were accepted.
TEST(FaultBeforeRun, TheFiftyFirstDeclarationIsNamedAndATooLongListIsNot) {
  lang::LineList lines;
  for (int i = 0; i < 51; ++i) {
    for (const char* line : {"процедура", "нач", "кон"}) lines.push_back(cp(line));
  }
  for (const char* line : {"программа", "начало", "конец"}) lines.push_back(cp(line));
  EXPECT_EQ(lang::faultBeforeRun(lines)->entry, 150);

  // The list consists of end lines only, so that its length is what gets reported; such a fault
  // concerns the list as a whole and names no entry.
  const lang::LineList tooLong(lang::kMaxEntries + 1, cp("конец"));
  const std::optional<lang::Fault> fault = lang::faultBeforeRun(tooLong);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->entry, std::nullopt);
}

// Tries the numbers on both sides of the known range, 0 and kLastErrorKind + 1. On a fresh result
// they must not invent a failure, and after a real report they must not wipe or move it.
TEST(ReportError, UnknownKindChangesNothing) {
  lang::SyntaxCheck r;
  const std::uint16_t unknown = lang::kLastErrorKind + 1;
  lang::reportError(r, 0, 2);
  lang::reportError(r, unknown, 2);
  EXPECT_FALSE(r.failed);
  EXPECT_TRUE(r.errorLine.empty());
  lang::reportError(r, 4, 2);
  lang::reportError(r, unknown, 5);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(utf8(r.errorLine), R"([Ошибка 4] В строке №3-"Не обьевлен конец програмы!")");
}

}  // namespace
