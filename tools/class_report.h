#pragma once
// The teacher's page of a class check: one self-contained HTML file (styles and drawings
// inline, no script, nothing fetched) that opens straight from the disk and prints on A4.
// Rows are made as the files are checked and kept on disk by verdict, so that the page costs
// one row's drawing at a time, not the class's.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "check/task_check.h"
#include "field/drawing.h"
#include "tools/class_check.h"
#include "tools/report_file.h"

namespace tools {

// Drawings with more unit segments than this are summarised on the page, not drawn: a page
// of a thousand field-filling drawings would not open.
inline constexpr int kMaxDrawnSegments = 2000;
// A program is shown up to this many lines, and around the line at fault beyond that.
inline constexpr std::size_t kMaxShownProgramLines = 120;

class ClassReportPage {
 public:
  // taskText in Windows-1251; date as shown (UTF-8). The rows are spooled in spoolFolder.
  ClassReportPage(std::uint16_t task, std::string taskText, std::string date,
                  std::filesystem::path spoolFolder);

  // One file's row, under its verdict: the files that need help come first. expected is the
  // reference at the file's cell size, or null where it could not be drawn. Throws
  // files::IoError naming the spools' folder when the row cannot be kept.
  void add(const CheckedFile& file, const field::Drawing* expected);

  // The reference drawn once for each cell size the pupils used (cell size, drawing).
  using Reference = std::pair<std::uint16_t, const field::Drawing*>;
  // The whole page, UTF-8, copied piece by piece from the spools into out, never held whole.
  // Throws files::IoError when the rows kept cannot be read back or out cannot take them.
  void writeTo(ReplacingFile& out, const std::vector<Reference>& references);

 private:
  std::uint16_t task_;
  std::string taskText_;
  std::string date_;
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

}  // namespace tools
