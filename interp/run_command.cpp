#include "interp/run_command.h"

#include <string>
#include <vector>

#include "lang/check.h"
#include "lang/messages.h"

namespace interp {
namespace {

// Holds WorkMode at 2 while recorded commands are replayed, so that they are not written
// into the program text a second time, and sets it back to 1 however the replay ends:
// the rest of manual mode records only while it is 1.
class ReplayMode {
 public:
  explicit ReplayMode(field::World& world) : world_(world) { world_.WorkMode = field::kProgramMode; }
  ~ReplayMode() { world_.WorkMode = field::kManualMode; }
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
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& s = lines[i];
    if (lang::equals(s, lang::kStep)) {
      host.step();
    } else if (lang::equals(s, lang::kTurn)) {
      host.turn();
    } else if (lang::equals(s, lang::kJump)) {
      host.jump();
    }
  }
}

void walkProgram(RunHost& host, RunState& state, std::uint16_t start, const RunLimits& limits) {
  Walker walker(host, host.world(), state.ListBox1, state.procedures, limits);
  walker.run(start);
  if (const auto& stop = walker.stop()) host.setErrorLine(lang::formatError(stop->kind, stop->index));
}

}  // namespace

void Button4Click(RunHost& host, RunState& state, const RunLimits& limits) {
  field::World& world = host.world();
  field::requireUsableCellSize(world.CellSize);
  host.repaintField();
  world.resetField();
  host.repaintField();
  host.setErrorLine({});
  state.ListBox1.clear();
  lang::probel(editorLines(host.editor()), state.ListBox1);
  const lang::CheckResult check = lang::Proverka(state.ListBox1);
  if (check.title) host.setTitle(*check.title);
  if (check.stop) {
    host.setErrorLine(check.errorLine);
    return;
  }
  const lang::Collection collected = lang::firstProcedure(state.ListBox1, state.procedures);
  if (!collected.errorLine.empty()) {
    host.setErrorLine(collected.errorLine);
    return;
  }
  // The collection returns the line before the header; 0 also when the header is line 1,
  // so a command on line 0 then runs.
  const std::uint16_t r = collected.result;
  Interpritir(host, state, r != 0 ? static_cast<std::uint16_t>(r + 1) : 0, limits);
}

void Interpritir(RunHost& host, RunState& state, std::uint16_t start, const RunLimits& limits) {
  switch (host.world().WorkMode) {
    case field::kProgramMode: walkProgram(host, state, start, limits); break;
    case field::kManualMode: replayCommands(host, state.ListBox1); break;
    default: break;
  }
}

void N8Click(RunHost& host, RunState& state, const RunLimits& limits) {
  field::World& world = host.world();
  field::ProgramText& text = host.editor();
  const int n = text.count();
  // A text of fewer than two lines has no command before "конец" to take back.
  if (world.WorkMode != field::kManualMode || n < 2) return;
  // The raw editor line is compared: a loaded "Начало" with a capital does not stop undo.
  if (text.line(n - 2) == lang::word(lang::kProgramStart)) return;
  // Refused before the text changes, so an undo that cannot draw takes nothing back.
  field::requireUsableCellSize(world.CellSize);
  text.setLine(n - 2, lang::word(lang::kProgramEnd));
  text.remove(n - 1);
  ReplayMode hold(world);
  Button4Click(host, state, limits);
}

}  // namespace interp
