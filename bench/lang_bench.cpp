// Normalizing and checking must grow linearly with the program: a pupil's paste of a long
// text must not freeze the window.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lang/cp1251.h"
#include "lang/normalize.h"
#include "lang/syntax_check.h"

namespace {

// A passing program of about `lines` editor lines that uses every block kind.
std::vector<std::string> editorText(std::int64_t lines) {
  static const std::vector<std::string> block = [] {
    std::vector<std::string> b;
    for (const char* utf8 :
         {"Пока впереди не край повторять", "нц", "  ШАГ", "кц", "Если впереди НЕ край", "то шаг",
          "иначе Поворот", "кв", "", "сделай Линия"}) {
      b.push_back(lang::utf8ToCp1251(utf8));
    }
    return b;
  }();
  std::vector<std::string> text;
  for (const char* utf8 : {"Процедура Линия", "нач", "шаг", "кон", "программа Длинная", "начало"}) {
    text.push_back(lang::utf8ToCp1251(utf8));
  }
  while (static_cast<std::int64_t>(text.size()) + 1 < lines) {
    text.insert(text.end(), block.begin(), block.end());
  }
  text.push_back(lang::utf8ToCp1251("конец"));
  return text;
}

void BM_NormalizeAndCheck(benchmark::State& state) {
  const std::vector<std::string> text = editorText(state.range(0));
  for (auto _ : state) {
    lang::LineList lines;
    lang::normalizeProgram(text, lines);
    const lang::SyntaxCheck result = lang::checkSyntax(lines);
    if (result.failed) state.SkipWithError("the benchmark program must pass the syntax check");
    benchmark::DoNotOptimize(result);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_NormalizeAndCheck)
    ->Arg(15000)
    ->Arg(30000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
