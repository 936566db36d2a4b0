// Headless runs of the two benchmark workloads: the whole run command on a bare field,
// and the walk alone with an executor that only counts, to tell the interpreter's share
// from the drawing's. Figures are commands a second.
#include <benchmark/benchmark.h>

#include <string>

#include "interp/walker.h"
#include "lang/syntax_check.h"
#include "tools/headless_run.h"

namespace {

const std::string kData = ZOLT_BENCH_DATA;

// Counts the commands on their way to the field.
class CountingField : public interp::Executor {
 public:
  explicit CountingField(field::World& world) : field_(world) {}
  void step() override {
    ++commands;
    field_.step();
  }
  void turn() override {
    ++commands;
    field_.turn();
  }
  void jump() override {
    ++commands;
    field_.jump();
  }
  bool edgeAhead() const override { return field_.edgeAhead(); }
  std::int64_t commands = 0;

 private:
  interp::FieldExecutor field_;
};

void runProject(benchmark::State& state, const std::string& file) {
  const files::ProjectFile project = tools::readProject(kData + "/" + file);
  std::int64_t commands = 0;
  for (auto _ : state) {
    tools::HeadlessRun run(project);
    CountingField counting(run.host().world());
    run.host().executor = &counting;
    run.run();
    if (!run.clean()) state.SkipWithError("the workload did not run clean");
    commands += counting.commands;
  }
  state.SetItemsProcessed(commands);
}

void BM_RunCover(benchmark::State& state) { runProject(state, "cover.zlt"); }
void BM_RunStress(benchmark::State& state) { runProject(state, "stress.zlt"); }

// The walk with commands that only move a counter: the interpreter's own cost.
class CountingExecutor : public interp::Executor {
 public:
  void step() override { ++commands; }
  void turn() override { ++commands; }
  void jump() override { ++commands; }
  bool edgeAhead() const override { return false; }
  std::int64_t commands = 0;
};

void BM_WalkStressOnly(benchmark::State& state) {
  const files::ProjectFile project = tools::readProject(kData + "/stress.zlt");
  lang::LineList lines;
  lang::normalizeProgram(project.lines, lines);
  lang::ProcedureTable procedures;
  const std::uint16_t r = lang::collectProcedures(lines, procedures).lineBeforeHeader;
  field::VectorText text;
  const field::World world(text);
  CountingExecutor counting;
  for (auto _ : state) {
    interp::Walker walker(counting, world, lines, procedures);
    walker.run(static_cast<std::uint16_t>(r + 1));
    if (walker.stopped()) state.SkipWithError("the walk stopped");
  }
  state.SetItemsProcessed(counting.commands);
}

}  // namespace

BENCHMARK(BM_RunCover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunStress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkStressOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
