// Every numbered message as the pupil reads it after "Выполнить". Pupils and worksheets quote
// the numbers and the texts with their spelling mistakes, so each expectation is written out
// here rather than taken from the formatter that makes it.
#include "lang/messages.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interp_support.h"

namespace {

using interp_testing::ProgramRun;
using Lines = std::vector<std::string>;

struct Row {
  int number;
  const char* name;
  Lines lines;
  interp::RunLimits limits;
  std::string_view error;
  // Lines run before the pupil stops the run; none for no stop.
  std::optional<std::size_t> stopAfter = std::nullopt;
};

// "программа т", "начало", body..., "конец".
Lines program(Lines body) {
  body.insert(body.begin(), {"программа т", "начало"});
  body.push_back("конец");
  return body;
}

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

interp::RunLimits loweredNesting(std::uint32_t nesting) {
  interp::RunLimits limits;
  limits.nesting = nesting;
  return limits;
}

interp::RunLimits loweredBudget(std::uint64_t executedLines) {
  interp::RunLimits limits;
  limits.executedLines = executedLines;
  return limits;
}

// Steps that fill a program up to entries lines in all, header, start and end included.
Lines programOfEntries(std::size_t entries) { return program(Lines(entries - 3, "шаг")); }

Lines declarations(int count) {
  Lines out;
  for (int k = 1; k <= count; ++k) {
    out.insert(out.end(), {"процедура п" + std::to_string(k), "нач", "шаг", "кон"});
  }
  return out;
}

std::vector<Row> rows() {
  const std::string loop = "Пока впереди не край повторять";
  return {
      {1,
       "unknown command",
       program({"шаг", "шаги"}),
       {},
       R"([Ошибка 1] В строке №4-"Неверная команда или синтаксис!")"},
      {2,
       "start without header",
       {"шаг", "начало", "конец"},
       {},
       R"([Ошибка 2] В строке №2-"Не обьявлена программа!")"},
      {3,
       "header without start",
       {"программа т", "шаг", "конец"},
       {},
       R"([Ошибка 3] В строке №1-"Не обьевлено начало програмы!")"},
      {4,
       "no end",
       {"программа т", "начало", "шаг"},
       {},
       R"([Ошибка 4] В строке №4-"Не обьевлен конец програмы!")"},
      {5,
       "procedure start without declaration",
       program({"шаг", "нач", "кон"}),
       {},
       R"([Ошибка 5] В строке №4-"Процедура не обьявлена!")"},
      {6,
       "declaration without start",
       Lines{"процедура п", "шаг", "кон"} + program({}),
       {},
       R"([Ошибка 6] В строке №1-"Не обьявлено начало процедуры!")"},
      {7,
       "procedure never closed",
       Lines{"процедура п", "нач", "шаг"} + program({}),
       {},
       R"([Ошибка 7] В строке №6-"Не обьявлен конец процедуры!")"},
      {8,
       "loop start without header",
       program({"шаг", "нц", "кц"}),
       {},
       R"([Ошибка 8] В строке №4-"Не обьявлен цикл!")"},
      {9,
       "loop header without start",
       program({"шаг", loop, "шаг"}),
       {},
       R"([Ошибка 9] В строке №4-"Не обьявлено начало цикла!")"},
      {10,
       "loop never closed",
       program({loop, "нц", "шаг"}),
       {},
       R"([Ошибка 10] В строке №6-"Не обьявлен конец цикла")"},
      {11,
       "then without branch header",
       program({"шаг", "то то", "кв"}),
       {},
       R"([Ошибка 11] В строке №4-"Не обьявлено ветвления")"},
      {12,
       "branch header without then",
       program({"Если впереди край", "шаг", "кв"}),
       {},
       R"([Ошибка 12] В строке №3-"Не обьявлено начало ветвления")"},
      {13,
       "branch never closed",
       program({"Если впереди край", "то поворот"}),
       {},
       R"([Ошибка 13] В строке №5-"Не обьявлен конец ветвления")"},
      // In the middle of the field two turns a pass never face a border.
      {14,
       "loop cap",
       program({"шаг", "поворот", "шаг", loop, "нц", "поворот", "поворот", "кц"}),
       {},
       R"([Ошибка 14] В строке №6-"Цикл выполнил 250 команд, а до края так и не дошёл!")"},
      {15,
       "empty loop body",
       program({"шаг", loop, "нц", "кц"}),
       {},
       R"([Ошибка 15] В строке №4-"Этот цикл никогда не дойдёт до края!")"},
      {16,
       "procedure calling itself",
       Lines{"процедура п", "нач", "шаг", "сделай п", "кон"} + program({"сделай п"}),
       {},
       R"([Ошибка 16] В строке №4-"Процедура вызывает себя без конца!")"},
      {17, "nesting over a lowered limit",
       program({loop, "нц", loop, "нц", loop, "нц", "шаг", "кц", "кц", "кц"}), loweredNesting(2),
       R"([Ошибка 17] В строке №7-"Слишком много вложенных процедур, циклов и ветвлений!")"},
      // The walk starts at the header line, so header and start use two lines of the budget.
      {18, "run over a lowered budget", program({"поворот", "поворот", "поворот", "поворот"}),
       loweredBudget(3), R"([Ошибка 18] В строке №4-"Программа выполняется слишком долго!")"},
      {19,
       "one line too many",
       programOfEntries(65536),
       {},
       R"([Ошибка 19] В строке №65536-"Слишком длинная программа!")"},
      {20,
       "a 51st declaration",
       declarations(51) + program({"сделай п1"}),
       {},
       R"([Ошибка 20] В строке №201-"Больше 50 процедур объявлять нельзя!")"},
      // Header and start run first: the stop after three lines comes before the second step.
      {21,
       "stopped by the pupil",
       program({"шаг", "шаг", "поворот"}),
       {},
       R"([Ошибка 21] В строке №4-"Ты остановил программу!")",
       3},
  };
}

TEST(Messages, EveryNumberShowsItsTextInTheErrorLine) {
  const std::vector<Row> table = rows();
  // A new kind at the end of the message list must come with its row here.
  ASSERT_EQ(table.size(), std::size_t{lang::kLastErrorKind});
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Row& row = table[i];
    SCOPED_TRACE(std::to_string(row.number) + " " + row.name);
    ASSERT_EQ(row.number, static_cast<int>(i) + 1);
    ProgramRun run(std::vector<std::string_view>(row.lines.begin(), row.lines.end()), 100);
    if (row.stopAfter) {
      run.clickStoppingAfter(*row.stopAfter, row.limits);
    } else {
      run.click(row.limits);
    }
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(run.error(), row.error);
  }
}

}  // namespace
