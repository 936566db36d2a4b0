/*
 * Checks the scan that fills the procedure table before a program runs. collectProcedures reads
 * normalized entries up to the program header, records a name and a body for each declaration, and
 * returns either an error line or the index of the entry before the header. Procedures take slots
 * from 1 on, since 0 is findProcedure's answer for an unknown name. Bodies and lineBeforeHeader
 * count entries from 0, while error lines count them from 1.
 */
#include "lang/procedures.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cp.h"

namespace {

using lang::ProcedureBody;
using lang::ProcedureTable;
using testing_support::cp;
using testing_support::cpLines;
using testing_support::utf8;

// The tests use this through EXPECT_TRUE, as EXPECT_EQ compares inside gtest's own code, where an
// operator from this unnamed namespace is not found. The extra parentheses there keep the comma in
// the braces from splitting the macro's argument.
bool operator==(const ProcedureBody& a, const ProcedureBody& b) {
  return a.first == b.first && a.last == b.last;
}

// Entries are given already normalized, as the line list holds them.
struct Collected {
  ProcedureTable table;
  lang::ProcedureCollection collection;
};

Collected collect(const lang::LineList& lines) {
  Collected c;
  c.collection = lang::collectProcedures(lines, c.table);
  return c;
}

TEST(CollectProcedures, RecordsNameAndBodyAndStopsAtHeader) {
  const auto c = collect(cpLines({"процедуралиния", "нач", "шаг", "шаг", "кон", "программа1",
                                  "начало", "сделайлиния", "конец"}));
  EXPECT_TRUE(c.collection.errorLine.empty());
  EXPECT_EQ(c.collection.lineBeforeHeader, 4);
  EXPECT_EQ(c.table.count, 1);
  EXPECT_EQ(utf8(c.table.names[1]), "линия");
  // A body runs from the entry after "нач" to its "кон": "нач" is entry 1 and "кон" entry 4, which
  // gives {2, 4}.
  EXPECT_TRUE((c.table.bodies[1] == ProcedureBody{2, 4}));
  EXPECT_EQ(c.table.findProcedure(cp("линия")), 1);
  EXPECT_EQ(c.table.findProcedure(cp("квадрат")), 0);
  EXPECT_TRUE((c.table.bodies[0] == ProcedureBody{0, 0}));
}

TEST(CollectProcedures, ResultIsTheEntryBeforeTheHeader) {
  const struct {
    std::size_t headerAt;
    std::uint16_t result;
  } cases[] = {{0, 0}, {1, 0}, {5, 4}};
  for (const auto& k : cases) {
    lang::LineList lines(k.headerAt, cp("шаг"));
    for (const auto& rest : cpLines({"программа1", "начало", "конец"})) lines.push_back(rest);
    const auto c = collect(lines);
    EXPECT_EQ(c.collection.lineBeforeHeader, k.result) << "header at " << k.headerAt;
    EXPECT_TRUE(c.collection.errorLine.empty());
  }
}

TEST(CollectProcedures, IgnoresDeclarationsAfterHeader) {
  const auto c = collect(
      cpLines({"программа1", "начало", "сделайа", "конец", "процедураа", "нач", "шаг", "кон"}));
  EXPECT_EQ(c.table.count, 0);
  EXPECT_EQ(c.table.findProcedure(cp("а")), 0);
}

TEST(CollectProcedures, LaterDeclarationOfSameNameWins) {
  // The second body starts at entry 6 and its "кон" is entry 8. The first declaration keeps slot 1
  // and still counts, but the lookup returns the later slot.
  const auto c = collect(cpLines({"процедураа", "нач", "шаг", "кон", "процедураа", "нач", "прыжок",
                                  "прыжок", "кон", "программа1", "начало", "конец"}));
  EXPECT_EQ(c.table.count, 2);
  EXPECT_EQ(c.table.findProcedure(cp("а")), 2);
  EXPECT_TRUE((c.table.bodies[2] == ProcedureBody{6, 8}));
}

TEST(CollectProcedures, EveryCollectionStartsFromAnEmptyTable) {
  const auto lines = cpLines({"процедураа", "нач", "кон", "процедурап", "нач", "шаг", "кон",
                              "программа1", "начало", "конец"});
  // Slot 7 is filled by hand to show that leftovers of an earlier program are wiped. The second
  // run on the same table must give 2 procedures again, not 4.
  ProcedureTable table;
  table.names[7] = "stale";
  table.bodies[7] = {3, 9};
  lang::collectProcedures(lines, table);
  const ProcedureTable first = table;
  lang::collectProcedures(lines, table);
  EXPECT_EQ(table.count, 2);
  EXPECT_EQ(table.names, first.names);
  EXPECT_EQ(table.names[7], "");
  EXPECT_TRUE((table.bodies[7] == ProcedureBody{0, 0}));
  EXPECT_TRUE((table.bodies[2] == ProcedureBody{5, 6}));
}

TEST(CollectProcedures, BareDeclarationRecordsEmptyNameButLookupFindsLastFreeSlot) {
  const auto c =
      collect(cpLines({"процедура", "нач", "шаг", "кон", "программа1", "начало", "конец"}));
  EXPECT_EQ(c.table.count, 1);
  EXPECT_EQ(c.table.names[1], "");
  EXPECT_TRUE((c.table.bodies[1] == ProcedureBody{2, 3}));
  // Free slots hold the empty name too; the last of them has an empty body.
  EXPECT_EQ(c.table.findProcedure(""), lang::kProcSlots);
  EXPECT_TRUE((c.table.bodies[lang::kProcSlots] == ProcedureBody{0, 0}));
}

TEST(CollectProcedures, ProcedureNamedLikeProgramEndsTheScan) {
  // Entry 3 declares a procedure whose name begins like the header, and the scan takes it for the
  // header, so the result is 2. The name is recorded before the scan ends, but its "нач" is never
  // reached and the body stays {0, 0}.
  const auto c = collect(cpLines({"процедураа", "нач", "кон", "процедурапрограммаб", "нач", "кон",
                                  "программа1", "начало", "конец"}));
  EXPECT_TRUE(c.collection.errorLine.empty());
  EXPECT_EQ(c.collection.lineBeforeHeader, 2);
  EXPECT_EQ(c.table.count, 2);
  EXPECT_EQ(utf8(c.table.names[2]), "программаб");
  EXPECT_TRUE((c.table.bodies[2] == ProcedureBody{0, 0}));
}

TEST(CollectProcedures, BodyWithoutDeclarationLeavesSlotZeroEmpty) {
  // With no declaration before it, "нач" has no slot to fill; slot 0 must stay {0, 0} because it
  // stands for "not found".
  const auto c = collect(cpLines({"нач", "шаг", "кон", "кон", "программа1", "начало", "конец"}));
  EXPECT_EQ(c.table.count, 0);
  EXPECT_TRUE((c.table.bodies[0] == ProcedureBody{0, 0}));
  EXPECT_EQ(c.collection.lineBeforeHeader, 3);
}

// Builds a program of count procedures with empty bodies, three entries each, so declaration k is
// entry 3 * (k - 1).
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

TEST(CollectProcedures, FiftyDeclarationsFitTheTable) {
  const auto c = collect(declarations(50));
  EXPECT_TRUE(c.collection.errorLine.empty());
  EXPECT_EQ(c.table.count, 50);
  EXPECT_EQ(c.table.findProcedure("p50"), 50);
  // The 50th declaration is entry 147 and its "кон" entry 149. An empty body has first equal to
  // last, both on the "кон".
  EXPECT_TRUE((c.table.bodies[50] == ProcedureBody{149, 149}));
}

TEST(CollectProcedures, FiftyFirstDeclarationRefusesTheProgram) {
  const auto c = collect(declarations(51));
  EXPECT_EQ(utf8(c.collection.errorLine),
            R"([Ошибка 20] В строке №151-"Больше 50 процедур объявлять нельзя!")");
  EXPECT_EQ(c.table.count, 50);
  EXPECT_EQ(c.table.findProcedure("p51"), 0);
}

TEST(CollectProcedures, MissingHeaderIsReportedWhereItBelongs) {
  const struct {
    const char* name;
    std::vector<std::string_view> entries;
    std::string_view errorLine;
  } cases[] = {
      {"NoProcedures", {"шаг", "конец"}, R"([Ошибка 2] В строке №1-"Не обьявлена программа!")"},
      {"AfterLastBody",
       {"процедураа", "нач", "кон", "процедурап", "нач", "шаг", "кон", "сделайа", "конец"},
       R"([Ошибка 2] В строке №8-"Не обьявлена программа!")"},
      {"HeaderOnlyOnThenLine",
       {"тошаг", "топрограмма1", "конец"},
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

TEST(CollectProcedures, RefusesListsLongerThanLineNumbersReach) {
  // One entry more than allowed is refused. Without it, and with the header as the last entry, the
  // list just fits: the header has index kMaxEntries - 1, so the entry before it is kMaxEntries -
  // 2.
  lang::LineList lines(lang::kMaxEntries + 1, cp("шаг"));
  EXPECT_EQ(utf8(collect(lines).collection.errorLine),
            R"([Ошибка 19] В строке №65536-"Слишком длинная программа!")");
  lines.pop_back();
  lines.back() = cp("программа1");
  const auto c = collect(lines);
  EXPECT_TRUE(c.collection.errorLine.empty());
  EXPECT_EQ(c.collection.lineBeforeHeader, lang::kMaxEntries - 2);
}

}  // namespace
