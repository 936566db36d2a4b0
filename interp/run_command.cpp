/*
 * Takes a run to its end in one call, and brings the editor text, line list and field to a
 * starting state with the start program or given lines.
 */
#include "interp/run_command.h"

#include <string>
#include <vector>

#include "field/new_project.h"

namespace interp {

void runProgram(RunHost& host, RunState& state, const RunLimits& limits) {
  Run run(host, state, limits);
  finishRun(run);
}

void resetProject(RunHost& host, RunState& state,
                  const std::function<field::Settings()>& settings) {
  field::ProgramText& text = host.editor();
  text.clear();
  state.lines.clear();
  for (const std::string& line : field::startProgram()) text.append(line);
  const field::Settings applied = settings();
  field::World& world = host.world();
  world.setCellSize(applied.cellSize);
  world.setWorkingMode(applied.workingMode);
  world.resetField();
}

void loadLines(RunHost& host, RunState& state, const field::Settings& settings,
               const std::vector<std::string>& lines) {
  resetProject(host, state, [&] { return settings; });
  field::ProgramText& text = host.editor();
  // resetProject() has left the start program in the editor; without this clear the given lines
  // would follow it.
  text.clear();
  for (const std::string& line : lines) text.append(line);
}

}  // namespace interp
