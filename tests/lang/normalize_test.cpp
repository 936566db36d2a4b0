/*
 * Checks the step from what is typed to what the rest of the language code reads. normalizeLine
 * turns one editor line into an entry, normalizeProgram does so for a whole text and leaves out
 * empty results, and keywordNumber looks an entry up in the vocabulary. The lookup takes only
 * normalized words, so the first test runs it on the output of normalizeLine.
 */
#include "lang/normalize.h"

#include <gtest/gtest.h>

#include "support/cp.h"

namespace {

using lang::keywordNumber;
using lang::normalizeLine;
using testing_support::cp;
using testing_support::cpLines;
using testing_support::utf8;

struct NormalizeCase {
  const char* name;
  std::string editorLine;  // Windows-1251
  std::string entry;       // Windows-1251; empty: the line leaves no entry
  bool keyword;            // whether the entry is a word of the vocabulary
};

// Built in a function: cp() needs the codec, which is ready only at run time.
std::vector<NormalizeCase> normalizeCases() {
  // A capital Й is kept, so the same loop header is a keyword with a small й and none with a
  // capital one. "тошаг" is no keyword either, because the whole entry has to match and not just
  // its beginning.
  return {
      {"MixedCaseLoopHeader", cp("Пока впереди не край ПОВТОРЯТЬ"),
       cp("покавперединекрайповторять"), true},
      {"CapitalShortIStays", cp("ПОКА ВПЕРЕДИ НЕ КРАЙ ПОВТОРЯТЬ"), cp("покавперединекраЙповторять"),
       false},
      {"CapitalShortIInCall", cp("СДЕЛАЙ Линия"), cp("сделаЙлиния"), false},
      {"SmallShortIKept", cp("йод"), cp("йод"), false},
      {"YoMadeSmall", cp("Ёлка"), cp("ёлка"), false},
      {"AllThirtyTwoCapitals", cp("АБВГДЕЁЖЗИКЛМНОПРСТУФХЧЦШЩЪЫЬЭЮЯ"),
       cp("абвгдеёжзиклмнопрстуфхчцшщъыьэюя"), false},
      {"ThenLine", cp("то ШАГ"), cp("тошаг"), false},
      {"ProcedureHeader", cp("Процедура Линия"), cp("процедуралиния"), false},
      {"ProgramHeader", cp("программа 123"), cp("программа123"), false},
      {"SpacesInsideAndAround", cp("  к о н е ц  "), cp("конец"), true},
      {"LeadingTabKept", cp("\tшаг"), cp("\tшаг"), false},
      {"NonBreakingSpaceKept", cp("шаг\u00A0"), cp("шаг\u00A0"), false},
      {"LatinLookAlike", cp("нaч"), cp("нaч"), false},  // the a is Latin
      {"LatinCapitalsStay", "SHAG Ab", "SHAGAb", false},
      {"OnlySpaces", "     ", "", false},
      {"Empty", "", "", false},
  };
}

TEST(NormalizeLine, TurnsEditorLinesIntoEntries) {
  for (const NormalizeCase& c : normalizeCases()) {
    SCOPED_TRACE(c.name);
    const std::string entry = normalizeLine(c.editorLine);
    // Compared in UTF-8 so that a failure prints readable letters.
    EXPECT_EQ(utf8(entry), utf8(c.entry));
    EXPECT_EQ(keywordNumber(entry) != 0, c.keyword);
  }
}

TEST(NormalizeProgram, DropsEmptyResultsSoEntriesCountNonEmptyLines) {
  lang::LineList lines;
  // Only spaces are removed, so the line with a tab stays and six lines leave four entries.
  lang::normalizeProgram(cpLines({"программа 123", "", "   ", "начало", "\t", "конец"}), lines);
  EXPECT_EQ(lines, cpLines({"программа123", "начало", "\t", "конец"}));
}

TEST(NormalizeProgram, BlankEditorGivesEmptyList) {
  lang::LineList lines;
  lang::normalizeProgram(cpLines({}), lines);
  lang::normalizeProgram(cpLines({"", "    ", ""}), lines);
  EXPECT_TRUE(lines.empty());
}

TEST(KeywordNumber, NumbersEveryKeywordAndNothingElse) {
  const auto& words = lang::keywords();
  // Numbering starts at 1 because 0 is the answer for a word that is not in the vocabulary.
  for (std::uint16_t n = 1; n <= 18; ++n) EXPECT_EQ(keywordNumber(words[n]), n) << utf8(words[n]);
  EXPECT_EQ(keywordNumber(cp("шаг")), 1);
  EXPECT_EQ(keywordNumber(cp("конец")), 18);
  // Near misses of "шаг": a capital, a trailing space, a letter too many and one too few. The
  // lookup does not normalize its argument.
  for (const std::string& other : {std::string(), cp("Шаг"), cp("шаг "), cp("шаги"), cp("ша")}) {
    EXPECT_EQ(keywordNumber(other), 0) << utf8(other);
  }
}

}  // namespace
