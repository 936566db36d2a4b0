// A class checked in one process, as zolt-run --task does it: 1,000 pupils' files of the size
// of the task solutions (the 41 library solutions over and over) against task 7's reference,
// with the JSON lines and, in the second figure, the teacher's page. Figures are files a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "check/task_reference.h"
#include "tools/class_check.h"
#include "tools/class_report.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPupils = 1000;
constexpr std::uint16_t kTask = 7;

// A working directory with the task folder and a class folder of kPupils files.
class ClassFolder {
 public:
  ClassFolder()
      : root_(fs::temp_directory_path() / ("zolt-class-bench-" + std::to_string(::getpid()))) {
    const fs::path library = fs::path(ZOLT_DATA_DIR) / "Задачи";
    fs::create_directories(root_ / "class");
    fs::copy(library, root_ / "Задачи");
    for (int i = 0; i < kPupils; ++i) {
      const fs::path solution = library / ("Zadacha" + std::to_string(i % 41 + 1) + ".zlt");
      fs::copy_file(solution, root_ / "class" / ("pupil" + std::to_string(i) + ".zlt"));
    }
    saved_ = fs::current_path();
    fs::current_path(root_);
  }
  ~ClassFolder() {
    fs::current_path(saved_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  ClassFolder(const ClassFolder&) = delete;
  ClassFolder& operator=(const ClassFolder&) = delete;

 private:
  fs::path root_;
  fs::path saved_;
};

void checkClass(benchmark::State& state, bool withReport) {
  const ClassFolder folder;
  for (auto _ : state) {
    tools::ClassReport report;
    report.task = kTask;
    report.reference = *check::referenceDrawing(kTask);
    std::string lines;
    for (const tools::PupilFile& file : tools::pupilFiles({"class"})) {
      tools::CheckedFile checked = tools::checkPupilFile(file, report.reference);
      lines += tools::checkJson(checked) + '\n';
      if (withReport) report.files.push_back(std::move(checked));
    }
    benchmark::DoNotOptimize(lines);
    if (withReport) benchmark::DoNotOptimize(tools::classReportHtml(report));
  }
  state.SetItemsProcessed(state.iterations() * kPupils);
}

void BM_CheckClassOf1000(benchmark::State& state) { checkClass(state, false); }
void BM_CheckClassOf1000WithReport(benchmark::State& state) { checkClass(state, true); }

BENCHMARK(BM_CheckClassOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckClassOf1000WithReport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
