// Programs that would never end stop with a message in the error line naming the line of
// the statement at fault; what was drawn stays. Legitimate long programs still finish.
#include <fstream>
#include <iterator>

#include "interp_support.h"
#include "tools/headless_run.h"

namespace {

using interp_testing::program;
using interp_testing::ProgramRun;
using interp_testing::operator+;
using Lines = std::vector<std::string_view>;

struct Case {
  const char* name;
  Lines lines;
  std::uint16_t cell;
  std::string error;
  QPoint end;
};

void expectStops(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(c.lines, c.cell);
    run.click();
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(run.error(), c.error);
    EXPECT_EQ(run.pen(), c.end);
  }
}

TEST(Runaway, LoopsThatCouldNeverReachTheEdge) {
  expectStops({
      {"an empty body",
       program({"шаг", "Пока впереди не край повторять", "нц", "кц"}),
       100,
       R"([Ошибка 15] В строке №4-"Этот цикл никогда не дойдёт до края!")",
       {200, 300}},
      {"an empty body facing the edge is passed over",
       program({"поворот", "поворот", "поворот", "Пока впереди не край повторять", "нц", "кц",
                "поворот", "шаг"}),
       100,
       "",
       {200, 300}},
  });
}

TEST(Runaway, AProcedureEnteredAgainFromTheSamePlaceAndHeading) {
  const Lines selfCall = {"процедура п", "нач", "сделай п", "кон"};
  const Lines stepThenSelf = {"процедура п", "нач", "шаг", "сделай п", "кон"};
  const Lines throughAnother = {"процедура а", "нач",         "поворот",  "сделай б",
                                "кон",         "процедура б", "нач",      "поворот",
                                "поворот",     "поворот",     "сделай а", "кон"};
  const Lines untilTheEdge = {"процедура п", "нач", "Если впереди не край", "то шаг", "сделай п",
                              "кв",          "кон"};
  const Lines twiceFromOnePlace = {"процедура п", "нач",      "поворот",  "кон", "процедура д",
                                   "нач",         "сделай п", "сделай п", "кон"};
  expectStops({
      {"calling itself at once",
       selfCall + program({"сделай п"}),
       100,
       R"([Ошибка 16] В строке №3-"Процедура вызывает себя без конца!")",
       {100, 300}},
      // Moves until the step at the border does nothing, then repeats itself exactly.
      {"stepping until the border",
       stepThenSelf + program({"сделай п"}),
       100,
       R"([Ошибка 16] В строке №4-"Процедура вызывает себя без конца!")",
       {400, 300}},
      {"through another procedure",
       throughAnother + program({"сделай а"}),
       100,
       R"([Ошибка 16] В строке №11-"Процедура вызывает себя без конца!")",
       {100, 300}},
      {"recursion that ends at the border is no fault",
       untilTheEdge + program({"сделай п"}),
       100,
       "",
       {400, 300}},
      {"the same call again after the first returned",
       twiceFromOnePlace + program({"сделай д"}),
       100,
       "",
       {100, 300}},
  });
}

// Builds a program text of generated lines (UTF-8 literals repeated).
Lines repeat(const Lines& block, int times) {
  Lines out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), block.begin(), block.end());
  return out;
}

// Nesting is limited to 10,000 statements running inside one another; the limit sits
// inside the stack also under AddressSanitizer, where this test runs too.
TEST(Runaway, NestingDeeperThanTheLimit) {
  const Lines open = {"Пока впереди не край повторять", "нц"};
  const Lines close = {"кц"};
  for (const int depth : {10000, 10001}) {
    SCOPED_TRACE(depth);
    ProgramRun run(program(repeat(open, depth) + Lines{"шаг"} + repeat(close, depth)), 100);
    run.click();
    EXPECT_EQ(run.fault, "");
    EXPECT_EQ(
        run.error(),
        depth == 10000
            ? ""
            : R"([Ошибка 17] В строке №20003-"Слишком много вложенных процедур, циклов и ветвлений!")");
    EXPECT_EQ(run.pen(), depth == 10000 ? QPoint(400, 300) : QPoint(100, 300));
  }
}

// Fifty procedures calling each other round, each one step on around the border at
// cell 1: the same procedure comes back to the same place only after 44,700 calls.
TEST(Runaway, CallsNestedDeeperThanTheLimit) {
  std::vector<std::string> names;
  for (int k = 0; k < 50; ++k) names.push_back("процедура р" + std::to_string(k));
  std::vector<std::string> calls;
  for (int k = 0; k < 50; ++k) calls.push_back("сделай р" + std::to_string((k + 1) % 50));
  Lines lines;
  for (int k = 0; k < 50; ++k) {
    lines.insert(lines.end(), {names[k], "нач", "шаг", "Если впереди край", "то поворот", "кв",
                               calls[k], "кон"});
  }
  lines = lines + program({"сделай р0"});
  ProgramRun run(lines, 1);
  run.click();
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(run.error().substr(0, std::string("[Ошибка 17]").size()), "[Ошибка 17]");
}

// Procedure level k calls level k - 1 twice: 2^22 calls, never from a running one.
TEST(Runaway, ARunLongerThanTheBudget) {
  std::vector<std::string> owned;
  owned.reserve(100);
  Lines lines = {"процедура у0", "нач", "поворот", "кон"};
  for (int k = 1; k <= 22; ++k) {
    owned.push_back("процедура у" + std::to_string(k));
    lines.insert(lines.end(), {owned.back(), "нач"});
    owned.push_back("сделай у" + std::to_string(k - 1));
    lines.insert(lines.end(), {owned.back(), owned.back(), "кон"});
  }
  ProgramRun run(lines + program({"сделай у22"}), 100);
  run.click();
  EXPECT_EQ(run.fault, "");
  EXPECT_EQ(run.error().substr(0, std::string("[Ошибка 18]").size()), "[Ошибка 18]");
  // Every other executed line is a call; the budget is two million executed lines.
  EXPECT_GE(run.recorder.trace.size(), 2'000'000u / 2 / 2);
}

// Lines passed over count as well: a loop whose branch runs nothing still ends.
TEST(Runaway, LinesPassedOverCountTowardTheBudget) {
  Lines branch = {"Если впереди край", "то поворот"};
  branch = branch + repeat({"шаг"}, 300) + Lines{"кв"};
  ProgramRun run(
      program(Lines{"Пока впереди не край повторять", "нц"} + branch + Lines{"шаг", "кц"}), 100);
  interp::RunLimits limits;
  limits.readLines = 500;
  run.click(limits);
  EXPECT_EQ(run.error().substr(0, std::string("[Ошибка 18]").size()), "[Ошибка 18]");
  run.click();
  EXPECT_EQ(run.error(), "");
  EXPECT_EQ(run.pen(), QPoint(400, 300));
}

TEST(Runaway, TwoHundredThousandStepsThroughNestedProceduresFinish) {
  const files::ProjectFile project = tools::readProject(ZOLT_BENCH_DATA "/stress.zlt");
  tools::HeadlessRun run(project);
  run.run();
  EXPECT_TRUE(run.clean()) << run.json();
  EXPECT_EQ(run.host().world().penPos(), QPoint(10, 390));
  EXPECT_EQ(run.host().world().heading(), field::Heading::kRight);
}

}  // namespace
