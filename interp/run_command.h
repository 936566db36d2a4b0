#pragma once
// The run command "Выполнить", the top-level interpreter and undo by replay.
// A fault in the pupil's program ends as one message in the error line. Anything else
// (a walk past the end of the line list, a cell size the field cannot be drawn with,
// an exception of the host) is thrown with the message the error box shows; the drawing
// made so far stays.
#include <cstdint>
#include <functional>

#include "interp/run_host.h"
#include "interp/walker.h"

namespace interp {

// Clears the field, checks the editor text and runs it. Throws field::CellSizeError before
// anything changes when the cell size cannot be drawn, and ListIndexError on a walk past
// the end of the line list.
void runProgram(RunHost& host, RunState& state, const RunLimits& limits = {});

// Program mode walks the line list from start; manual mode replays the plain commands of
// the whole list with the program mode held; any other mode does nothing.
void interpret(RunHost& host, RunState& state, std::uint16_t start, const RunLimits& limits = {});

// Undo: in manual mode, removes the command before "конец" and runs the rest as a program.
// Manual mode is back afterwards, also when the run ends with an exception.
void undoLastCommand(RunHost& host, RunState& state, const RunLimits& limits = {});

// The new-project reset of the window and of zolt-run: the start program replaces the editor
// text and the line list empties, then settings() is applied and the field is drawn afresh
// with the executor on the start point, facing right. The text is reset before the settings
// are asked for, so a pupil whose settings file cannot be read still gets the start program;
// a cell size the grid cannot be drawn with is refused (field::CellSizeError) before the
// world changes.
void resetProject(RunHost& host, RunState& state, const std::function<field::Settings()>& settings);

}  // namespace interp
