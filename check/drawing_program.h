#pragma once
// A manual-mode program that draws a given drawing: what the teacher drew becomes a reference
// that replays to exactly the same unit segments, whichever way it was first walked.
#include <string>
#include <vector>

#include "field/drawing.h"

namespace check {

// The start program with one command a line before "конец" (Windows-1251): from the start
// point, facing right, it steps along every segment once and jumps between the pieces.
// The segments must be reachable at the cell size the program will be replayed with, as
// every segment a World drew is.
std::vector<std::string> programForDrawing(const field::Drawing& drawing);

}  // namespace check
