#include <gtest/gtest.h>

#include <string>

#include "lang/procedures.h"
#include "support/cp.h"

namespace {

using lang::ProcBound;
using lang::ProcTable;
using testing_support::cp;
using testing_support::cpLines;
using testing_support::utf8;

bool operator==(const ProcBound& a, const ProcBound& b) {
  return a.First == b.First && a.Last == b.Last;
}

// Entries are given already normalized, as the line list holds them.
struct Collected {
  ProcTable table;
  lang::Collection collection;
};

Collected collect(const lang::LineList& lines) {
  Collected c;
  c.collection = lang::firstProcedure(lines, c.table);
  return c;
}

TEST(FirstProcedure, RecordsNameAndBodyAndStopsAtHeader) {
  const auto c = collect(cpLines({"процедуралиния", "нач", "шаг", "шаг", "кон", "программа1",
                                  "начало", "сделайлиния", "конец"}));
  EXPECT_TRUE(c.collection.errorLine.empty());
  EXPECT_EQ(c.collection.result, 4);
  EXPECT_EQ(c.table.ProcCount, 1);
  EXPECT_EQ(utf8(c.table.ProcNames[1]), "линия");
  EXPECT_TRUE((c.table.ProcBounds[1] == ProcBound{2, 4}));
  EXPECT_EQ(c.table.Pprocedure(cp("линия")), 1);
  EXPECT_EQ(c.table.Pprocedure(cp("квадрат")), 0);
  EXPECT_TRUE((c.table.ProcBounds[0] == ProcBound{0, 0}));
}

TEST(FirstProcedure, ResultIsTheEntryBeforeTheHeader) {
  const struct {
    std::size_t headerAt;
    std::uint16_t result;
  } cases[] = {{0, 0}, {1, 0}, {5, 4}};
  for (const auto& k : cases) {
    lang::LineList lines(k.headerAt, cp("шаг"));
    for (const auto& rest : cpLines({"программа1", "начало", "конец"})) lines.push_back(rest);
    const auto c = collect(lines);
    EXPECT_EQ(c.collection.result, k.result) << "header at " << k.headerAt;
    EXPECT_TRUE(c.collection.errorLine.empty());
  }
}

TEST(FirstProcedure, IgnoresDeclarationsAfterHeader) {
  const auto c = collect(cpLines(
      {"программа1", "начало", "сделайа", "конец", "процедураа", "нач", "шаг", "кон"}));
  EXPECT_EQ(c.table.ProcCount, 0);
  EXPECT_EQ(c.table.Pprocedure(cp("а")), 0);
}

TEST(FirstProcedure, LaterDeclarationOfSameNameWins) {
  const auto c = collect(cpLines({"процедураа", "нач", "шаг", "кон", "процедураа", "нач", "прыжок",
                                  "прыжок", "кон", "программа1", "начало", "конец"}));
  EXPECT_EQ(c.table.ProcCount, 2);
  EXPECT_EQ(c.table.Pprocedure(cp("а")), 2);
  EXPECT_TRUE((c.table.ProcBounds[2] == ProcBound{6, 8}));
}

TEST(FirstProcedure, EveryCollectionStartsFromAnEmptyTable) {
  const auto lines = cpLines({"процедураа", "нач", "кон", "процедурап", "нач", "шаг", "кон",
                              "программа1", "начало", "конец"});
  ProcTable table;
  table.ProcNames[7] = "stale";
  table.ProcBounds[7] = {3, 9};
  lang::firstProcedure(lines, table);
  const ProcTable first = table;
  lang::firstProcedure(lines, table);
  EXPECT_EQ(table.ProcCount, 2);
  EXPECT_EQ(table.ProcNames, first.ProcNames);
  EXPECT_EQ(table.ProcNames[7], "");
  EXPECT_TRUE((table.ProcBounds[7] == ProcBound{0, 0}));
  EXPECT_TRUE((table.ProcBounds[2] == ProcBound{5, 6}));
}

TEST(FirstProcedure, BareDeclarationRecordsEmptyNameButLookupFindsLastFreeSlot) {
  const auto c = collect(cpLines({"процедура", "нач", "шаг", "кон", "программа1", "начало",
                                  "конец"}));
  EXPECT_EQ(c.table.ProcCount, 1);
  EXPECT_EQ(c.table.ProcNames[1], "");
  EXPECT_TRUE((c.table.ProcBounds[1] == ProcBound{2, 3}));
  // Free slots hold the empty name too; the last of them has an empty body.
  EXPECT_EQ(c.table.Pprocedure(""), lang::kProcSlots);
  EXPECT_TRUE((c.table.ProcBounds[lang::kProcSlots] == ProcBound{0, 0}));
}

TEST(FirstProcedure, ProcedureNamedLikeProgramEndsTheScan) {
  const auto c = collect(cpLines({"процедураа", "нач", "кон", "процедурапрограммаб", "нач", "кон",
                                  "программа1", "начало", "конец"}));
  EXPECT_TRUE(c.collection.errorLine.empty());
  EXPECT_EQ(c.collection.result, 2);
  EXPECT_EQ(c.table.ProcCount, 2);
  EXPECT_EQ(utf8(c.table.ProcNames[2]), "программаб");
  EXPECT_TRUE((c.table.ProcBounds[2] == ProcBound{0, 0}));
}

TEST(FirstProcedure, BodyWithoutDeclarationLeavesSlotZeroEmpty) {
  const auto c = collect(cpLines({"нач", "шаг", "кон", "кон", "программа1", "начало", "конец"}));
  EXPECT_EQ(c.table.ProcCount, 0);
  EXPECT_TRUE((c.table.ProcBounds[0] == ProcBound{0, 0}));
  EXPECT_EQ(c.collection.result, 3);
}

lang::LineList declarations(int count) {
  lang::LineList lines;
  for (int k = 1; k <= count; ++k) {
    lines.push_back(cp("процедура") + "p" + std::to_string(k));
    lines.push_back(cp("нач"));
    lines.push_back(cp("кон"));
  }
  for (const auto& rest : cpLines({"программа1", "начало", "конец"})) lines.push_back(rest);
  return lines;
}

TEST(FirstProcedure, FiftyDeclarationsFitTheTable) {
  const auto c = collect(declarations(50));
  EXPECT_TRUE(c.collection.errorLine.empty());
  EXPECT_EQ(c.table.ProcCount, 50);
  EXPECT_EQ(c.table.Pprocedure("p50"), 50);
  EXPECT_TRUE((c.table.ProcBounds[50] == ProcBound{149, 149}));
}

TEST(FirstProcedure, FiftyFirstDeclarationRefusesTheProgram) {
  const auto c = collect(declarations(51));
  EXPECT_EQ(utf8(c.collection.errorLine),
            R"([Ошибка 20] В строке №151-"Больше 50 процедур объявлять нельзя!")");
  EXPECT_EQ(c.table.ProcCount, 50);
  EXPECT_EQ(c.table.Pprocedure("p51"), 0);
}

TEST(FirstProcedure, MissingHeaderIsReportedWhereItBelongs) {
  const struct {
    const char* name;
    std::vector<std::string_view> entries;
    std::string_view errorLine;
  } cases[] = {
      {"NoProcedures", {"шаг", "конец"}, R"([Ошибка 2] В строке №1-"Не обьявлена программа!")"},
      {"AfterLastBody",
       {"процедураа", "нач", "кон", "процедурап", "нач", "шаг", "кон", "сделайа", "конец"},
       R"([Ошибка 2] В строке №8-"Не обьявлена программа!")"},
      {"HeaderOnlyOnThenLine", {"тошаг", "топрограмма1", "конец"},
       R"([Ошибка 2] В строке №1-"Не обьявлена программа!")"},
      {"EmptyList", {}, R"([Ошибка 2] В строке №1-"Не обьявлена программа!")"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    lang::LineList lines;
    for (auto e : k.entries) lines.push_back(cp(e));
    EXPECT_EQ(utf8(collect(lines).collection.errorLine), k.errorLine);
  }
}

TEST(FirstProcedure, RefusesListsLongerThanLineNumbersReach) {
  lang::LineList lines(lang::kMaxEntries + 1, cp("шаг"));
  EXPECT_EQ(utf8(collect(lines).collection.errorLine),
            R"([Ошибка 19] В строке №65536-"Слишком длинная программа!")");
  lines.pop_back();
  lines.back() = cp("программа1");
  const auto c = collect(lines);
  EXPECT_TRUE(c.collection.errorLine.empty());
  EXPECT_EQ(c.collection.result, lang::kMaxEntries - 2);
}

}  // namespace
