#pragma once
// What a project draws: loaded as "Загрузить" loads it and run as "Выполнить" runs it, with no
// window and the limits of every run. The check and the class report compare these drawings.
#include <cstdint>
#include <optional>
#include <string>

#include "field/drawing.h"
#include "files/project_file.h"
#include "interp/walker.h"

namespace check {

struct ProjectDrawing {
  field::Drawing drawing;  // also what was drawn before a run stopped
  std::uint16_t cellSize = 0;
  std::string errorLine;                    // Windows-1251; the error line after the run
  std::string fault;                        // Windows-1251; what the error box would show
  std::optional<std::uint16_t> faultEntry;  // the entry of the line list the error line names
  std::optional<std::uint16_t> errorKind;   // the error line's kind (lang/messages.h)
  // Moves that did nothing because the executor faced the edge, and whether the program ever
  // asked about the edge: what tells a drawing cut short by a small field.
  int blockedSteps = 0;
  int blockedJumps = 0;
  bool askedEdge = false;

  // The message the run stopped with, empty for a run that went to its end.
  const std::string& stopMessage() const { return errorLine.empty() ? fault : errorLine; }
};

// Never throws for anything the project holds: every failure of the run is kept as its fault.
ProjectDrawing drawProject(const files::ProjectFile& project, const interp::RunLimits& limits = {});

}  // namespace check
