#pragma once
// A project file run with no window, as zolt-run, the benchmarks and the end-to-end tests
// do it: read the file as "Загрузить" reads it, reset, run, and report the outcome.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interp/field_executor.h"
#include "interp/run_command.h"

namespace tools {

struct Project {
  std::uint16_t cellSize = 0;
  std::uint16_t workMode = 0;
  std::vector<std::string> lines;  // the program text, Windows-1251
};

// Editor lines of a text: a line ends at CR LF, CR or LF; an empty line after the final
// line break does not count.
std::vector<std::string> splitLines(std::string_view text);

// The first two integers by the settings file's reading rule, each cut to 16 bits; exactly
// the first line is removed, the rest is the program text. Throws files::IoError when the
// header does not start with two integers.
Project parseProject(std::string_view data);

// Reads and parses a project file (a file-system path). Throws files::IoError.
Project readProject(const std::string& path);

class HeadlessRun {
 public:
  // Throws field::CellSizeError for a cell size the field cannot be drawn with.
  explicit HeadlessRun(const Project& project);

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

// Writes the field as PNG, with the marker painted on a copy when asked; false on failure.
bool saveFieldPng(interp::HeadlessHost& host, const std::string& path, bool withMarker);

}  // namespace tools
