#pragma once
// The run command "Выполнить" and the new-project reset, the run taken to its end at once:
// for the runner, the class check and the tests. A window holds a Run instead
// (interp/run.h) and advances it from its timer.
// A fault in the pupil's program ends as one message in the error line. Anything else
// (a walk past the end of the line list, a cell size the field cannot be drawn with,
// an exception of the host) is thrown with the message the error box shows; the drawing
// made so far stays.
#include <functional>

#include "interp/run.h"

namespace interp {

// Clears the field, checks the editor text and runs it. Throws field::CellSizeError before
// anything changes when the cell size cannot be drawn, and ListIndexError on a walk past
// the end of the line list.
void runProgram(RunHost& host, RunState& state, const RunLimits& limits = {});

// The new-project reset of the window and of zolt-run: the start program replaces the editor
// text and the line list empties, then settings() is applied and the field is drawn afresh
// with the executor on the start point, facing right. The text is reset before the settings
// are asked for, so a pupil whose settings file cannot be read still gets the start program;
// a cell size the grid cannot be drawn with is refused (field::CellSizeError) before the
// world changes.
void resetProject(RunHost& host, RunState& state, const std::function<field::Settings()>& settings);

// As a load does it: the new-project reset with the given settings, then lines in the editor.
void loadLines(RunHost& host, RunState& state, const field::Settings& settings,
               const std::vector<std::string>& lines);

}  // namespace interp
