// Headless runs of the two benchmark workloads: the whole run command on a bare field,
// and the walk alone with an executor that only counts, to tell the interpreter's share
// from the drawing's. Figures are commands a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "interp/run.h"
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
  QPoint penPos() const override { return field_.penPos(); }
  field::Heading heading() const override { return field_.heading(); }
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

// The walk with commands that only move a counter: the interpreter's own cost. The executor
// never moves, as on a field that is never drawn.
class CountingExecutor : public interp::Executor {
 public:
  void step() override { ++commands; }
  void turn() override { ++commands; }
  void jump() override { ++commands; }
  bool edgeAhead() const override { return false; }
  QPoint penPos() const override { return {}; }
  field::Heading heading() const override { return field::Heading::kRight; }
  std::int64_t commands = 0;
};

void BM_WalkStressOnly(benchmark::State& state) {
  const files::ProjectFile project = tools::readProject(kData + "/stress.zlt");
  lang::LineList lines;
  lang::normalizeProgram(project.lines, lines);
  lang::ProcedureTable procedures;
  const std::uint16_t r = lang::collectProcedures(lines, procedures).lineBeforeHeader;
  CountingExecutor counting;
  for (auto _ : state) {
    interp::Walker walker(counting, lines, procedures);
    walker.run(static_cast<std::uint16_t>(r + 1));
    if (walker.stopped()) state.SkipWithError("the walk stopped");
  }
  state.SetItemsProcessed(counting.commands);
}

// The run as the window makes it: recording every line for the timeline and the explanations.
std::shared_ptr<interp::Trace> recordStress(const files::ProjectFile& project,
                                            benchmark::State& state) {
  tools::HeadlessRun run(project);
  interp::RunState runState;
  interp::Run held(run.host(), runState);
  held.record();
  interp::finishRun(held);
  if (!held.outcome().clean()) state.SkipWithError("the workload did not run clean");
  return held.trace();
}

void BM_RunStressRecorded(benchmark::State& state) {
  const files::ProjectFile project = tools::readProject(kData + "/stress.zlt");
  std::shared_ptr<interp::Trace> trace;
  for (auto _ : state) trace = recordStress(project, state);
  const double steps = trace->segmentsBefore(trace->lineCount());
  state.counters["lines"] = trace->lineCount();
  state.counters["steps"] = steps;
  state.counters["record_bytes_per_step"] = static_cast<double>(trace->recordBytes()) / steps;
}

// Going to a position of the timeline: the field's bitmap, the executor, the counts and the
// line about to run there. The first go builds the bitmap's index; it is timed apart.
void BM_TimelineFirstGo(benchmark::State& state) {
  const files::ProjectFile project = tools::readProject(kData + "/stress.zlt");
  const auto recorded = recordStress(project, state);
  for (auto _ : state) {
    state.PauseTiming();
    const auto fresh = std::make_unique<interp::Trace>(*recorded);
    state.ResumeTiming();
    benchmark::DoNotOptimize(fresh->imageAt(fresh->lineCount() / 2));
  }
}

void BM_TimelineGoTo(benchmark::State& state) {
  const files::ProjectFile project = tools::readProject(kData + "/stress.zlt");
  const auto trace = recordStress(project, state);
  const std::uint32_t n = trace->lineCount();
  benchmark::DoNotOptimize(trace->imageAt(0));
  std::uint32_t k = 12345;
  double worst = 0;
  for (auto _ : state) {
    k = static_cast<std::uint32_t>((k * 1103515245ull + 12345ull) % (n + 1ull));
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(trace->imageAt(k));
    benchmark::DoNotOptimize(trace->executorAt(k));
    benchmark::DoNotOptimize(trace->distinctSegmentsBefore(k));
    benchmark::DoNotOptimize(trace->entryAt(k));
    benchmark::DoNotOptimize(trace->enclosing(k == 0 ? 0 : k - 1));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    worst = std::max(worst, took.count());
  }
  state.counters["worst_ms"] = worst;
}

}  // namespace

BENCHMARK(BM_RunStressRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineFirstGo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimelineGoTo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunCover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunStress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkStressOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
