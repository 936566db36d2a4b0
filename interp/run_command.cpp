#include "interp/run_command.h"

#include <string>
#include <vector>

#include "field/new_project.h"
#include "lang/check.h"
#include "lang/messages.h"

namespace interp {
namespace {

// Holds the program mode while recorded commands are replayed, so that they are not written
// into the program text a second time, and brings manual mode back however the replay ends:
// the rest of manual mode records only in manual mode.
class ReplayMode {
 public:
  explicit ReplayMode(field::World& world) : world_(world) {
    world_.setWorkingMode(field::WorkingMode::kProgram);
  }
  ~ReplayMode() { world_.setWorkingMode(field::WorkingMode::kManual); }
  ReplayMode(const ReplayMode&) = delete;
  ReplayMode& operator=(const ReplayMode&) = delete;

 private:
  field::World& world_;
};

std::vector<std::string> editorLines(const field::ProgramText& text) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(text.count()));
  for (int i = 0; i < text.count(); ++i) lines.push_back(text.line(i));
  return lines;
}

// In manual mode calls, loops and branches run nothing: only plain commands are replayed,
// wherever they stand, from line 0 on.
void replayCommands(RunHost& host, const lang::LineList& lines) {
  const std::size_t count = lines.size();
  ReplayMode hold(host.world());
  LineObserver* observer = host.lineObserver();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& s = lines[i];
    void (Executor::*command)() = nullptr;
    if (lang::equals(s, lang::kStep)) {
      command = &Executor::step;
    } else if (lang::equals(s, lang::kTurn)) {
      command = &Executor::turn;
    } else if (lang::equals(s, lang::kJump)) {
      command = &Executor::jump;
    }
    if (command == nullptr) continue;
    // The list holds at most kMaxEntries lines, so every index fits 16 bits.
    const auto index = static_cast<std::uint16_t>(i);
    if (observer != nullptr && !observer->beforeLine(index)) {
      host.setErrorLine(lang::formatError(lang::kStoppedByPupil, index));
      host.setFaultEntry(index);
      return;
    }
    (host.*command)();
  }
}

void walkProgram(RunHost& host, RunState& state, std::uint16_t start, const RunLimits& limits) {
  Walker walker(host, host.world(), state.lines, state.procedures, limits, host.lineObserver());
  walker.run(start);
  if (const auto& stop = walker.stop()) {
    host.setErrorLine(lang::formatError(stop->kind, stop->index));
    host.setFaultEntry(stop->index);
  }
}

}  // namespace

void runProgram(RunHost& host, RunState& state, const RunLimits& limits) {
  field::World& world = host.world();
  world.requireCellSize();
  host.repaintField();
  world.resetField();
  host.repaintField();
  host.setErrorLine({});
  host.setFaultEntry(std::nullopt);
  state.lines.clear();
  lang::normalizeProgram(editorLines(host.editor()), state.lines);
  const lang::CheckResult check = lang::checkProgram(state.lines);
  if (check.title) host.setTitle(*check.title);
  if (check.stop) {
    host.setErrorLine(check.errorLine);
    host.setFaultEntry(check.faultEntry);
    return;
  }
  const lang::ProcedureCollection collected =
      lang::collectProcedures(state.lines, state.procedures);
  if (!collected.errorLine.empty()) {
    host.setErrorLine(collected.errorLine);
    host.setFaultEntry(collected.faultEntry);
    return;
  }
  // The collection returns the line before the header; 0 also when the header is line 1,
  // so a command on line 0 then runs.
  const std::uint16_t r = collected.lineBeforeHeader;
  interpret(host, state, r != 0 ? static_cast<std::uint16_t>(r + 1) : 0, limits);
}

void interpret(RunHost& host, RunState& state, std::uint16_t start, const RunLimits& limits) {
  switch (host.world().workingMode()) {
    case field::WorkingMode::kProgram: walkProgram(host, state, start, limits); break;
    case field::WorkingMode::kManual: replayCommands(host, state.lines); break;
    default: break;
  }
}

void undoLastCommand(RunHost& host, RunState& state, const RunLimits& limits) {
  field::World& world = host.world();
  field::ProgramText& text = host.editor();
  const int n = text.count();
  // A text of fewer than two lines has no command before "конец" to take back.
  if (world.workingMode() != field::WorkingMode::kManual || n < 2) return;
  // The raw editor line is compared: a loaded "Начало" with a capital does not stop undo.
  if (text.line(n - 2) == lang::word(lang::kProgramStart)) return;
  // Refused before the text changes, so an undo that cannot draw takes nothing back.
  world.requireCellSize();
  text.setLine(n - 2, lang::word(lang::kProgramEnd));
  text.remove(n - 1);
  ReplayMode hold(world);
  runProgram(host, state, limits);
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

}  // namespace interp
