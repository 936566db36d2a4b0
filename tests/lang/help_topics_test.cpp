#include "lang/help_topics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "support/cp.h"

namespace {

using lang::Keyword;
using testing_support::cp;

// The editor line with '|' where the cursor (or, for keywordUnder, the character) is.
struct At {
  std::string line;
  std::size_t column;
};

At at(std::string_view marked) {
  const std::size_t bar = marked.find('|');
  std::string line(marked.substr(0, bar));
  const std::size_t column = cp(line).size();
  line += marked.substr(bar + 1);
  return {cp(line), column};
}

struct ConstructCase {
  const char* marked;  // UTF-8, '|' is the cursor
  std::optional<Keyword> construct;
};

TEST(HelpTopics, TheCursorNamesTheConstructItStandsIn) {
  const ConstructCase cases[] = {
      // Header, start and end of the program; a name belongs to its header.
      {"|Программа Квадрат", lang::kProgram},
      {"Программа Кв|адрат", lang::kProgram},
      {"Программа Квадрат|", lang::kProgram},
      {"  нач|ало", lang::kProgramStart},
      {"|  начало", lang::kProgramStart},
      {"конец|   ", lang::kProgramEnd},
      // Loops: anywhere in the header, the spaces between its words included.
      {"Пока впереди| не край повторять", lang::kLoopHeader},
      {"ПОКА ВПЕРЕДИ НЕ КРАЙ ПОВТОРЯТЬ|", lang::kLoopHeader},
      {"нц|", lang::kLoopStart},
      {"|кц", lang::kLoopEnd},
      // Branches: the prefix and the command after it are two constructs.
      {"Если впереди не| край", lang::kIfNoEdge},
      {"Если впереди край|", lang::kIfEdge},
      {"т|о шаг", lang::kThen},
      {"то| шаг", lang::kThen},
      {"то |шаг", lang::kStep},
      {"иначе ПОВОР|ОТ", lang::kTurn},
      {"|иначе прыжок", lang::kElse},
      {"кв|", lang::kBranchEnd},
      // Procedures and their calls.
      {"Процедура Ли|ния", lang::kProcedure},
      {"нач|", lang::kProcedureStart},
      {"к|он", lang::kProcedureEnd},
      {"сделай Линия|", lang::kCall},
      // The three commands.
      {"  шаг|", lang::kStep},
      {"Прыж|ок", lang::kJump},
      // Lines the syntax check refuses still lead to the keyword they begin with or grow into.
      {"шагг|", lang::kStep},
      {"Пока впер|", lang::kLoopHeader},
      {"то|", lang::kThen},
      {"Если впереди краЙ|", lang::kIfEdge},
      // Nothing to explain.
      {"|", std::nullopt},
      {"   |  ", std::nullopt},
      {"привет|", std::nullopt},
  };
  for (const ConstructCase& c : cases) {
    SCOPED_TRACE(c.marked);
    const At a = at(c.marked);
    EXPECT_EQ(lang::constructAt(a.line, a.column), c.construct);
  }
}

TEST(HelpTopics, TheMouseNamesOnlyAKeywordItRestsOn) {
  const ConstructCase cases[] = {
      {"|шаг", lang::kStep},
      {"ша|г", lang::kStep},
      {"Пока впереди| не край повторять", lang::kLoopHeader},  // a space inside the keyword
      {"то |шаг", lang::kStep},
      {"т|о шаг", lang::kThen},
      {"сдел|ай Линия", lang::kCall},
      {"сделай Л|иния", std::nullopt},  // the name
      {"то| шаг", std::nullopt},        // the space between two keywords
      {"|  шаг", std::nullopt},
      {"шаг|", std::nullopt},  // past the line's end
      {"ша|гг", std::nullopt},
  };
  for (const ConstructCase& c : cases) {
    SCOPED_TRACE(c.marked);
    const At a = at(c.marked);
    EXPECT_EQ(lang::keywordUnder(a.line, a.column), c.construct);
  }
}

TEST(HelpTopics, EveryKeywordHasItsOwnOneLineMeaning) {
  std::vector<std::string> seen;
  for (std::uint16_t n = 1; n <= lang::kProgramEnd; ++n) {
    const std::string& meaning = lang::keywordMeaning(static_cast<Keyword>(n));
    SCOPED_TRACE(testing_support::utf8(meaning));
    EXPECT_FALSE(meaning.empty());
    EXPECT_EQ(meaning.find('\n'), std::string::npos);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), meaning), 0);
    seen.push_back(meaning);
  }
  EXPECT_EQ(lang::keywordMeaning(lang::kStep),
            cp("ШАГ: ЗОЛТ идёт на одну клетку вперёд и рисует линию."));
}

}  // namespace
