#pragma once
// The run command "Выполнить", the top-level interpreter and undo by replay.
// A fault in the pupil's program ends as one message in the error line. Anything else
// (a walk past the end of the line list, a cell size the field cannot be drawn with,
// an exception of the host) is thrown with the message the error box shows; the drawing
// made so far stays.
#include <cstdint>

#include "interp/run_host.h"
#include "interp/walker.h"

namespace interp {

// Clears the field, checks the editor text and runs it. Throws field::CellSizeError before
// anything changes when the cell size cannot be drawn, and ListIndexError on a walk past
// the end of the line list.
void Button4Click(RunHost& host, RunState& state, const RunLimits& limits = {});

// Program mode walks the line list from start; manual mode replays the plain commands of
// the whole list with WorkMode held at 2; any other mode does nothing.
void Interpritir(RunHost& host, RunState& state, std::uint16_t start,
                 const RunLimits& limits = {});

// Undo: in manual mode, removes the command before "конец" and runs the rest as a program.
// WorkMode is 1 again afterwards, also when the run ends with an exception.
void N8Click(RunHost& host, RunState& state, const RunLimits& limits = {});

}  // namespace interp
