/*
 * Checks the two-way map between the lines of the editor and the entries of a program. The first
 * test builds the map from a whole text and compares it with what normalizeProgram makes of the
 * same text, so both must agree on which lines are blank. The second starts from a small map,
 * changes it with replace() and checks the numbering of every line that results.
 */
#include "lang/entry_lines.h"

#include <gtest/gtest.h>

#include <optional>

#include "lang/normalize.h"
#include "support/cp.h"

namespace {

using testing_support::cpLines;

// Stands for a line without an entry, and also for the answer to a lookup past the end.
constexpr std::optional<std::size_t> kNone = std::nullopt;

struct MapCase {
  const char* name;
  std::vector<std::string> editor;
  std::vector<std::optional<std::size_t>> entryOfLine;  // per editor line
};

// Every line with anything but spaces makes an entry, a tab and a non-breaking space included.
TEST(EntryLines, MapsEditorLinesToEntriesBothWays) {
  const MapCase cases[] = {
      {"NoBlankLines", cpLines({"программа 1", "начало", "конец"}), {0, 1, 2}},
      {"BlankLinesMakeNoEntry",
       cpLines({"программа 1", "", "начало", "", "", "конец"}),
       {0, kNone, 1, kNone, kNone, 2}},
      {"LinesOfSpacesMakeNoEntry", cpLines({"   ", "шаг", " ", "  конец  "}), {kNone, 0, kNone, 1}},
      {"EndsInBlankLines", cpLines({"шаг", "конец", "", "  ", ""}), {0, 1, kNone, kNone, kNone}},
      {"TabAndNonBreakingSpaceMakeEntries", cpLines({"\t", "\u00a0", "  "}), {0, 1, kNone}},
      {"Empty", {}, {}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const lang::EntryLines map(c.editor);
    lang::LineList entries;
    lang::normalizeProgram(c.editor, entries);
    // Stops the case here, since the loop below asks the map about every editor line.
    ASSERT_EQ(map.lineCount(), c.editor.size());
    EXPECT_EQ(map.entryCount(), entries.size());
    for (std::size_t line = 0; line < c.editor.size(); ++line) {
      EXPECT_EQ(map.entryOf(line), c.entryOfLine[line]) << "line " << line;
      if (const auto entry = c.entryOfLine[line]) {
        EXPECT_EQ(map.editorLineOf(*entry), line);
        // The entry is the normalized form of that very line.
        EXPECT_EQ(entries[*entry], lang::normalizeLine(c.editor[line]));
      }
    }
    // Entry and line numbers count from 0, so the size itself is the first number out of range; in
    // the Empty case both lookups ask for 0.
    EXPECT_EQ(map.editorLineOf(entries.size()), kNone) << "one past the last entry";
    EXPECT_EQ(map.entryOf(c.editor.size()), kNone) << "past the last line";
  }
}

struct EditCase {
  const char* name;
  std::size_t first;
  std::size_t removed;
  // One flag per new line, true if it makes an entry; replace() gets no text.
  std::vector<bool> inserted;
  std::vector<std::optional<std::size_t>> entryOfLine;
};

// Start: "шаг", "", "шаг", "" (entries 0 and 1 on lines 0 and 2).
TEST(EntryLines, FollowsEditsOfTheEditor) {
  const EditCase cases[] = {
      {"TypingInABlankLine", 1, 1, {true}, {0, 1, 2, kNone}},
      {"ClearingALine", 0, 1, {false}, {kNone, kNone, 0, kNone}},
      {"SplittingALine", 0, 1, {true, true}, {0, 1, kNone, 2, kNone}},
      {"JoiningTwoLines", 1, 2, {true}, {0, 1, kNone}},
      {"InsertingBlankLinesAtTheEnd", 4, 0, {false, false}, {0, kNone, 1, kNone, kNone, kNone}},
      {"RemovingEverything", 0, 4, {}, {}},
      {"ARangePastTheEndIsCut", 3, 9, {true}, {0, kNone, 1, 2}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    lang::EntryLines map(cpLines({"шаг", "", "шаг", ""}));
    map.replace(c.first, c.removed, c.inserted);
    ASSERT_EQ(map.lineCount(), c.entryOfLine.size());
    std::size_t entries = 0;
    for (std::size_t line = 0; line < c.entryOfLine.size(); ++line) {
      EXPECT_EQ(map.entryOf(line), c.entryOfLine[line]) << "line " << line;
      // entriesBefore() leaves out the line itself, so the running count is compared before this
      // line is added to it.
      EXPECT_EQ(map.entriesBefore(line), entries);
      if (c.entryOfLine[line]) ++entries;
    }
    EXPECT_EQ(map.entryCount(), entries);
  }
}

}  // namespace
