// A class checked in one process, as zolt-run --task does it.
// BM_CheckClassOf1000*: 1,000 pupils' files of the size of the task solutions (the 41 library
// solutions over and over) against task 7's reference, with the JSON lines and, in the second
// figure, the teacher's page. Figures are files a second.
// BM_FieldFillingClassWithReport/N: N files whose short programs fill the whole field at cell 1
// (about 200,000 unit segments each), with the page; peak_MB is the process's peak memory, run
// it alone (--benchmark_filter=FieldFilling) for a figure of its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "check/task_reference.h"
#include "files/settings_file.h"
#include "files/task_places.h"
#include "lang/cp1251.h"
#include "tools/class_check.h"
#include "tools/class_report.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPupils = 1000;
constexpr std::uint16_t kTask = 7;

// Procedures calling procedures, as a pupil without loops of more than 250 lines writes it: 200
// pairs of rows of 500 steps, there and back, on a field of 1-pixel cells.
std::string fieldFillingProject() {
  const auto times = [](int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\r\n";
    return out;
  };
  const std::string program =
      "Процедура Ш10\r\nнач\r\n" + times(10, "шаг") + "кон\r\n" + "Процедура Ш100\r\nнач\r\n" +
      times(10, "сделай Ш10") + "кон\r\n" + "Процедура Ряд\r\nнач\r\n" + times(5, "сделай Ш100") +
      "кон\r\n" +
      "Процедура Пара\r\nнач\r\nсделай Ряд\r\nповорот\r\nшаг\r\nповорот\r\nсделай Ряд\r\n" +
      times(3, "поворот") + "шаг\r\n" + times(3, "поворот") + "кон\r\n" +
      "Процедура П10\r\nнач\r\n" + times(10, "сделай Пара") + "кон\r\n" +
      "программа Заливка\r\nначало\r\n" + times(20, "сделай П10") + "конец\r\n";
  return "1 2 0\r\n" + lang::utf8ToCp1251(program);
}

// A working directory with the task folder and a class folder, current while it lives.
class ClassFolder {
 public:
  explicit ClassFolder(int pupils, bool fillTheField)
      : root_(fs::temp_directory_path() / ("zolt-class-bench-" + std::to_string(::getpid()))) {
    const fs::path library = fs::path(ZOLT_DATA_DIR) / "Задачи";
    const fs::path references = fs::path(ZOLT_DATA_DIR) / "Эталоны";
    fs::create_directories(root_ / "class");
    fs::copy(library, root_ / "Задачи");
    fs::copy(references, root_ / "Эталоны");
    const std::string filling = fieldFillingProject();
    for (int i = 0; i < pupils; ++i) {
      const fs::path to = root_ / "class" / ("pupil" + std::to_string(i) + ".zlt");
      if (fillTheField) {
        std::ofstream(to, std::ios::binary) << filling;
      } else {
        // A pupil who handed in the reference's own program.
        const fs::path reference = references / ("Zadacha" + std::to_string(i % 41 + 1) + ".zle");
        std::ofstream(to, std::ios::binary) << files::projectBytesOfReference(
            files::readWholeFileAt(reference), reference.string());
      }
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

// What runClassCheck does, without the printing: one file at a time.
std::size_t checkClass(bool withReport) {
  check::TaskReference reference = *check::TaskReference::read(kTask);
  tools::ClassReportPage page(kTask, "", "", ".");
  std::set<std::uint16_t> sizes;
  std::string lines;
  const std::vector<tools::PupilFile> files = tools::pupilFiles({"class"});
  std::vector<std::string> names = tools::pupilNames(files);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const tools::CheckedFile checked = tools::checkPupilFile(files[i], names[i], reference);
    lines += tools::checkJson(checked) + '\n';
    if (!withReport) continue;
    const field::Drawing* expected = nullptr;
    try {
      expected = &reference.drawingAt(checked.outcome.cellSize);
      sizes.insert(checked.outcome.cellSize);
    } catch (const check::ReferenceError&) {
    }
    page.add(checked, expected);
  }
  if (!withReport) return lines.size();
  std::vector<tools::ClassReportPage::Reference> figures;
  for (const std::uint16_t size : sizes) figures.emplace_back(size, &reference.drawingAt(size));
  tools::ReplacingFile out("report.html");
  page.writeTo(out, figures);
  out.commit();
  return lines.size() + static_cast<std::size_t>(fs::file_size("report.html"));
}

void checkLibraryClass(benchmark::State& state, bool withReport) {
  const ClassFolder folder(kPupils, false);
  for (auto _ : state) benchmark::DoNotOptimize(checkClass(withReport));
  state.SetItemsProcessed(state.iterations() * kPupils);
}

void BM_CheckClassOf1000(benchmark::State& state) { checkLibraryClass(state, false); }
void BM_CheckClassOf1000WithReport(benchmark::State& state) { checkLibraryClass(state, true); }

void BM_FieldFillingClassWithReport(benchmark::State& state) {
  const ClassFolder folder(static_cast<int>(state.range(0)), true);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = checkClass(true);
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["page_MB"] = static_cast<double>(bytes) / (1 << 20);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CheckClassOf1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckClassOf1000WithReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldFillingClassWithReport)->Arg(150)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
