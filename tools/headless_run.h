#pragma once
// A project file run with no window, as zolt-run, the benchmarks and the end-to-end tests
// do it: read the file as "Загрузить" reads it, reset, run, and report the outcome.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/project_file.h"
#include "interp/field_executor.h"
#include "interp/run_command.h"

namespace tools {

// Reads a project file (a file-system path) as "Загрузить" reads it. Throws files::IoError
// for a file that cannot be read, a header without two integers or an unusable cell size.
files::ProjectFile readProject(const std::string& path);

class HeadlessRun {
 public:
  // Throws field::CellSizeError for a cell size the field cannot be drawn with.
  explicit HeadlessRun(const files::ProjectFile& project);

  // The reset and the run command. A fault (what the error box would show, its full stop
  // appended) is kept, not thrown; the drawing so far stays.
  void run();

  interp::HeadlessHost& host() { return host_; }
  const std::string& fault() const { return fault_; }
  bool clean() const { return host_.errorLine.empty() && fault_.empty(); }

  // {"error", "fault", "x", "y", "heading", "title", "cell", "mode"} in UTF-8.
  std::string json();

 private:
  interp::HeadlessHost host_;
  interp::RunState state_;
  std::string fault_;
};

// A JSON string literal, quotes included, of UTF-8 text.
std::string jsonString(std::string_view utf8);

}  // namespace tools
