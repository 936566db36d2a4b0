#include "check/project_drawing.h"

#include <exception>

#include "files/io_error.h"
#include "interp/field_executor.h"
#include "interp/run_command.h"

namespace check {

ProjectDrawing drawProject(const files::ProjectFile& project, const interp::RunLimits& limits) {
  ProjectDrawing result;
  interp::HeadlessHost host;
  interp::RunState state;
  try {
    // As a load does it: the new-project reset with the file's settings, then its lines.
    interp::resetProject(host, state, [&] {
      return field::Settings{project.cellSize, project.workingMode};
    });
    host.text() = field::VectorText(project.lines);
    interp::runProgram(host, state, limits);
  } catch (const std::exception& e) {
    result.fault = files::errorBoxText(e.what());
  }
  const field::World& world = host.world();
  result.drawing = world.drawing();
  result.cellSize = world.cellSize();
  result.errorLine = host.errorLine;
  return result;
}

}  // namespace check
