/*
 * Loads a project into a headless host, runs it and copies what the run left into a
 * ProjectDrawing. The host's executor is replaced by a wrapper that passes each command to the
 * host's own field and writes its counts into that same result. The drawing and the error details
 * are read after the run, whether or not it threw.
 */
#include "check/project_drawing.h"

#include <exception>

#include "files/io_error.h"
#include "interp/field_executor.h"
#include "interp/run_command.h"

namespace check {
namespace {

// The bare field's commands, counting the moves the edge stopped and the edge questions.
class EdgeWatchingExecutor : public interp::Executor {
 public:
  EdgeWatchingExecutor(field::World& world, ProjectDrawing& record)
      : world_(world), record_(record) {}
  void step() override {
    // Asked before the move, which may change the answer, and asked of the world directly: the
    // wrapper's own edgeAhead() would set askedEdge though the program never asked.
    if (world_.edgeAhead()) ++record_.blockedSteps;
    world_.step();
  }
  void turn() override { world_.turn(); }
  void jump() override {
    if (world_.edgeAhead()) ++record_.blockedJumps;
    world_.jump();
  }
  bool edgeAhead() const override {
    record_.askedEdge = true;
    return world_.edgeAhead();
  }
  QPoint penPos() const override { return world_.penPos(); }
  field::Heading heading() const override { return world_.heading(); }

 private:
  field::World& world_;
  ProjectDrawing& record_;
};

}  // namespace

ProjectDrawing drawProject(const files::ProjectFile& project, const interp::RunLimits& limits) {
  ProjectDrawing result;
  interp::HeadlessHost host;
  EdgeWatchingExecutor watcher(host.world(), result);
  host.executor = &watcher;
  interp::RunState state;
  try {
    interp::loadLines(host, state, {project.cellSize, project.workingMode}, project.lines);
    interp::runProgram(host, state, limits);
  } catch (const std::exception& e) {
    // Segments drawn before the throw are still in the host's world and are copied below.
    result.fault = files::errorBoxText(files::failureMessage(e));
  }
  const field::World& world = host.world();
  result.drawing = world.drawing();
  result.cellSize = world.cellSize();
  result.errorLine = host.errorLine;
  result.faultEntry = host.faultEntry;
  result.errorKind = host.errorKind;
  return result;
}

}  // namespace check
