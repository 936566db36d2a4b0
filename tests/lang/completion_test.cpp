/*
 * Checks what is offered for a partly typed line, how the lines above narrow the offer, and how a
 * procedure's name is read from its declaration. The tables hold UTF-8; the text is converted to
 * Windows-1251 for the calls, and the results come back as UTF-8 with '|' put in at the cursor.
 * offerFor does this for the tests that need no context, while the context test builds one from
 * the lines above with contextAfter and passes it to completionsFor.
 */
#include "lang/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cp.h"

namespace {

using testing_support::cp;
using testing_support::utf8;

// An offer in UTF-8: the column it replaces from, each item's text with '|' at its cursor.
struct Offer {
  // Counted in Windows-1251, one byte per letter, so it is a column: 3 for "то ша", although "то "
  // takes five bytes in UTF-8.
  std::size_t from;
  std::vector<std::string> items;
  bool operator==(const Offer&) const = default;
};

// GoogleTest picks this up by its name and argument type, so a failed comparison prints the offers
// as text.
void PrintTo(const Offer& o, std::ostream* out) {
  *out << "from " << o.from << ":";
  for (const std::string& item : o.items) *out << " [" << item << "]";
}

// Two letters is the minimum while typing; 0 stands for an explicit request. No context is passed,
// so closing words of different blocks can appear together, as "кон" and "конец" do.
Offer offerFor(std::string_view typed, std::vector<std::string_view> procedures = {},
               std::size_t minLetters = 2) {
  std::vector<std::string> names;
  for (const std::string_view name : procedures) names.push_back(cp(name));
  const lang::CompletionOffer offer = lang::completionsFor(cp(typed), names, minLetters);
  Offer out{offer.from, {}};
  for (const lang::Completion& c : offer.items) {
    std::string text = c.text;
    // The cursor is an offset into the Windows-1251 text, so the mark goes in before the
    // conversion. In UTF-8 offset 3, the end of "шаг", would fall inside the letter "а".
    text.insert(c.cursor, "|");
    out.items.push_back(utf8(text));
  }
  return out;
}

struct OfferCase {
  const char* typed;  // UTF-8, the line up to the cursor
  Offer expected;
};

TEST(Completion, TwoLettersOfAKeywordOfferTheWordsThatBeginSo) {
  const std::string loop = "Пока впереди не край повторять\nнц\n  |\nкц";
  // A word typed whole is not offered alone ("шаг"), but it stays beside a longer one ("кон" with
  // "конец"). "тоша" is split after "то": the item replaces from column 2 and brings the missing
  // space, which gives "то шаг".
  const OfferCase cases[] = {
      {"ша", {0, {"шаг|"}}},
      {"по", {0, {"поворот|", loop}}},
      {"ПОКА впер", {0, {loop}}},
      {"кон", {0, {"кон|", "конец|"}}},
      {"  нц", {2, {}}},  // typed whole: nothing left to offer
      {"шаг", {0, {}}},
      {"ш", {0, {}}},  // one letter is not enough while typing
      {"шаги", {0, {}}},
      // Blocks come whole, every line after the first indented like the line typed on.
      {"  Ес", {2, {"Если впереди не край\n  то |\n  кв", "Если впереди край\n  то |\n  кв"}}},
      {"    пок", {4, {"Пока впереди не край повторять\n    нц\n      |\n    кц"}}},
      {"Проц", {0, {"Процедура |\nнач\n  \nкон"}}},
      {"пр", {0, {"прыжок|", "Процедура |\nнач\n  \nкон", "Программа |\nначало\n  \nконец"}}},
      {"Про", {0, {"Процедура |\nнач\n  \nкон", "Программа |\nначало\n  \nконец"}}},
      // After "то" and "иначе" only what may stand there, and the word begins after them.
      {"то ша", {3, {"шаг|"}}},
      {"иначе  по", {7, {"поворот|"}}},
      {"тоша", {2, {" шаг|"}}},
      {"ин", {0, {"иначе |"}}},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(offerFor(c.typed), c.expected);
  }
}

TEST(Completion, DeclaredProceduresAreOfferedAsCalls) {
  // The first and last names differ only in case and are offered once, in the first spelling. In "
  // то сделай К" the replacement starts at column 5, where "сделай" begins, so that word is not
  // doubled.
  const std::vector<std::string_view> names = {"Линия", "Квадрат", "линия"};
  const OfferCase cases[] = {
      {"Ли", {0, {"сделай Линия|"}}},
      {"сд", {0, {"сделай |", "сделай Линия|", "сделай Квадрат|"}}},
      {"сделай к", {0, {"сделай Квадрат|"}}},
      {"  то сделай К", {5, {"сделай Квадрат|"}}},
      {"сделай Линия", {0, {}}},
      {"кв", {0, {"кв|", "сделай Квадрат|"}}},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(offerFor(c.typed, names), c.expected);
  }
}

// Ctrl+Space asks with no letters typed: everything that may stand there.
TEST(Completion, AskedForWithNoLettersEverythingThatMayStandThereIsOffered) {
  const Offer all = offerFor("", {"Линия"}, 0);
  // The one declared procedure adds one item, placed last. A keyword that gains an offer of its
  // own changes this total.
  EXPECT_EQ(all.items.size(), 19u);
  EXPECT_EQ(all.items.front(), "шаг|");
  EXPECT_EQ(all.items.back(), "сделай Линия|");
  EXPECT_EQ(offerFor("то ", {"Линия"}, 0),
            (Offer{3, {"шаг|", "поворот|", "прыжок|", "сделай |", "сделай Линия|"}}));
  // With a minimum of 0 a single letter is enough; under the default of 2 it would bring nothing.
  EXPECT_EQ(offerFor("к", {}, 0), (Offer{0, {"кон|", "кц|", "кв|", "конец|"}}));
}

// What the lines above have opened decides what may stand at the cursor: one program header,
// procedure headers only before it and outside any block, and of the closing words only
// that of the block open innermost.
TEST(Completion, OnlyWhatMayStandAtTheCursorIsOffered) {
  struct ContextCase {
    const char* where;
    std::vector<const char*> above;  // UTF-8 editor lines
    const char* typed;
    std::vector<std::string> expected;
  };
  const std::string program = "Программа |\nначало\n  \nконец";
  const std::string procedure = "Процедура |\nнач\n  \nкон";
  // Closing words count in capitals too ("КВ"), and a stray "кц" is ignored. "кон" ends the
  // procedure even with "нц" still open inside it, so headers may follow again. In the program's
  // body a typed "кон" leaves only "конец".
  const ContextCase cases[] = {
      {"an empty text", {}, "Про", {procedure, program}},
      {"an empty text", {}, "к", {}},
      {"after a procedure", {"Процедура Линия", "нач", "шаг", "кон"}, "Про", {procedure, program}},
      {"in a procedure's body", {"Процедура Линия", "нач"}, "Про", {}},
      {"in a procedure's body", {"Процедура Линия", "нач"}, "к", {"кон|"}},
      {"in the program's body", {"программа П", "начало"}, "Про", {}},
      {"in the program's body", {"программа П", "начало"}, "к", {"конец|"}},
      {"in the program's body", {"программа П", "начало"}, "кон", {"конец|"}},
      {"in a loop",
       {"программа П", "начало", "Пока впереди не край повторять", "нц"},
       "к",
       {"кц|"}},
      {"after the loop",
       {"программа П", "начало", "пока впереди не край повторять", "нц", "кц"},
       "к",
       {"конец|"}},
      {"in a branch of a loop",
       {"программа П", "начало", "пока впереди не край повторять", "нц", "если впереди край",
        "то шаг"},
       "к",
       {"кв|"}},
      {"a branch closed",
       {"Процедура Л", "нач", "Если впереди не край", "то шаг", "иначе поворот", "КВ"},
       "к",
       {"кон|"}},
      {"after the program's end", {"программа П", "начало", "шаг", "конец"}, "Про", {}},
      {"a stray closing word", {"кц", "Программа П", "начало"}, "к", {"конец|"}},
      {"a block left open inside",
       {"Процедура Л", "нач", "нц", "пока впереди край", "кон"},
       "Про",
       {procedure, program}},
  };
  for (const ContextCase& c : cases) {
    SCOPED_TRACE(std::string(c.where) + ": " + c.typed);
    std::vector<std::string> above;
    for (const char* line : c.above) above.push_back(cp(line));
    const lang::CompletionOffer offer =
        lang::completionsFor(cp(c.typed), {}, 0, lang::contextAfter(above));
    std::vector<std::string> items;
    for (const lang::Completion& item : offer.items) {
      std::string text = item.text;
      text.insert(item.cursor, "|");
      items.push_back(utf8(text));
    }
    EXPECT_EQ(items, c.expected);
  }
}

TEST(Completion, ADeclarationNamesItsProcedureAsWritten) {
  // The keyword is matched in any case, with spaces inside it or none after it. The name loses its
  // outer spaces but keeps its inner ones and its capitals; a blank name counts as no declaration.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"Процедура  Линия  ", "Линия"}, {"  ПРОЦЕДУРА Большой квадрат", "Большой квадрат"},
      {"Про цедура Линия", "Линия"},   {"процедураЛиния", "Линия"},
      {"Процедура", std::nullopt},     {"Процедура   ", std::nullopt},
      {"сделай Линия", std::nullopt},  {"Проц", std::nullopt},
  };
  for (const auto& [line, name] : cases) {
    SCOPED_TRACE(line);
    const std::optional<std::string> found = lang::declaredProcedure(cp(line));
    EXPECT_EQ(found ? std::optional(utf8(*found)) : std::nullopt, name);
  }
}

}  // namespace
