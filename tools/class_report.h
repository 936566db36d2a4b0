#pragma once
// The teacher's page of a class check: one self-contained HTML file (styles and drawings
// inline, no script, nothing fetched) that opens straight from the disk.
#include <cstdint>
#include <string>
#include <vector>

#include "field/drawing.h"
#include "tools/class_check.h"

namespace tools {

struct ClassReport {
  std::uint16_t task = 0;
  std::string taskText;  // Windows-1251
  field::Drawing reference;
  std::vector<CheckedFile> files;
};

// A summary first (how many solved), then a row per file sorted by name: the verdict, the
// pupil's drawing with the missing and extra segments marked, and the reference beside it.
std::string classReportHtml(const ClassReport& report);

// A drawing as inline SVG within the given frame of grid points; with a diff, the segments
// it names are marked: missing ones drawn in, extra ones coloured.
struct Frame {
  int left = 0, bottom = 0, right = 1, top = 1;  // grid points, y upwards
};
Frame frameOf(const field::Drawing& a, const field::Drawing& b);

}  // namespace tools
