#pragma once
// The teacher's page of a class check: one self-contained HTML file (styles and drawings
// inline, no script, nothing fetched) that opens straight from the disk and prints on A4.
// Rows are made as the files are checked and kept on disk by verdict, so that the page costs
// one row's drawing at a time, not the class's.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "check/class_check.h"
#include "check/report_file.h"
#include "check/task_check.h"
#include "field/drawing.h"

namespace check {

// Drawings with more unit segments than this are summarised on the page, not drawn: a page
// of a thousand field-filling drawings would not open.
inline constexpr int kMaxDrawnSegments = 2000;
// A program is shown up to this many lines, and around the line at fault beyond that.
inline constexpr std::size_t kMaxShownProgramLines = 120;

class ClassReportPage {
 public:
  // date as shown (UTF-8). The rows are spooled in spoolFolder. A page of many tasks (each
  // file's own) names the task in every row.
  ClassReportPage(std::string date, std::filesystem::path spoolFolder, bool manyTasks = false);

  // A task the page is about, its text in Windows-1251; told again, it changes nothing.
  void addTask(std::uint16_t task, const std::string& text);

  // One file's row, under its verdict: the files that need help come first. expected is the
  // reference at the file's cell size, or null where it could not be drawn. Throws
  // files::IoError naming the spools' folder when the row cannot be kept.
  void add(const CheckedFile& file, const field::Drawing* expected);

  // The reference drawn once for each task and cell size the pupils used.
  struct Reference {
    std::uint16_t task = 0;
    std::uint16_t cellSize = 0;
    const field::Drawing* drawing = nullptr;
  };
  // The whole page, UTF-8, copied piece by piece from the spools into out, never held whole.
  // Throws files::IoError when the rows kept cannot be read back or out cannot take them.
  void writeTo(ReplacingFile& out, const std::vector<Reference>& references);

 private:
  std::map<std::uint16_t, std::string> tasks_;
  std::string date_;
  bool manyTasks_;
  std::filesystem::path spoolFolder_;
  std::array<int, check::kVerdictCount> counts_{};
  std::array<std::unique_ptr<Spool>, check::kVerdictCount> rows_;
};

// Grid points, y upwards: the box a drawing is shown in.
struct Frame {
  int left = 0, bottom = 0, right = 1, top = 1;
};
// Both drawings' segments with a margin of one cell.
Frame frameOf(const field::Drawing& a, const field::Drawing* b);

}  // namespace check
