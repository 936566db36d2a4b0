#include "interp/run.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "lang/cp1251.h"
#include "lang/messages.h"
#include "lang/syntax_check.h"

namespace interp {
namespace {

std::vector<std::string> editorLines(const field::ProgramText& text) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(text.count()));
  for (int i = 0; i < text.count(); ++i) lines.push_back(text.line(i));
  return lines;
}

}  // namespace

Run::Run(RunHost& host, RunState& state, const RunLimits& limits)
    : host_(host), state_(state), walker_(host, state.lines, state.procedures, limits) {
  start();
}

Run::Run(RunHost& host, RunState& state, const RunLimits& limits, UndoTag)
    : host_(host), state_(state), walker_(host, state.lines, state.procedures, limits) {
  restoreManualMode_ = true;
  host.world().setWorkingMode(field::WorkingMode::kProgram);
  try {
    start();
  } catch (...) {
    host.world().setWorkingMode(field::WorkingMode::kManual);
    throw;
  }
}

std::unique_ptr<Run> Run::undo(RunHost& host, RunState& state, const RunLimits& limits) {
  field::World& world = host.world();
  field::ProgramText& text = host.editor();
  const int n = text.count();
  // A text of fewer than two lines has no command before "конец" to take back.
  if (world.workingMode() != field::WorkingMode::kManual || n < 2) return nullptr;
  // The raw editor line is compared: a loaded "Начало" with a capital does not stop undo.
  if (text.line(n - 2) == lang::word(lang::kProgramStart)) return nullptr;
  // Refused before the text changes, so an undo that cannot draw takes nothing back.
  world.requireCellSize();
  text.setLine(n - 2, lang::word(lang::kProgramEnd));
  text.remove(n - 1);
  return std::unique_ptr<Run>(new Run(host, state, limits, UndoTag{}));
}

Run::~Run() {
  if (restoreManualMode_) host_.world().setWorkingMode(field::WorkingMode::kManual);
}

// The prologue of "Выполнить": a fresh field, the syntax check, the procedures; then the walk (or
// the replay) stands before its first line.
void Run::start() {
  field::World& world = host_.world();
  world.requireCellSize();
  host_.repaintField();
  world.resetField();
  host_.repaintField();
  host_.setError({});
  state_.lines.clear();
  lang::normalizeProgram(editorLines(host_.editor()), state_.lines);
  const lang::RunPreparation prepared = lang::prepareRun(state_.lines, state_.procedures);
  if (prepared.title) {
    host_.setTitle(*prepared.title);
    outcome_.title = prepared.title;
  }
  if (prepared.fault) {
    const lang::Fault& fault = *prepared.fault;
    setError({fault.errorLine, fault.kind, fault.entry});
    finish();
    return;
  }
  switch (world.workingMode()) {
    case field::WorkingMode::kProgram: {
      // The collection returns the line before the header; 0 also when the header is line 1,
      // so a command on line 0 then runs.
      const std::uint16_t r = prepared.lineBeforeHeader;
      try {
        walker_.begin(r != 0 ? static_cast<std::uint16_t>(r + 1) : 0);
      } catch (...) {
        fail(std::current_exception());
        return;
      }
      if (walker_.finished()) finish();
      break;
    }
    case field::WorkingMode::kManual: beginReplay(); break;
    default: finish(); break;  // a mode from a hand-edited file runs nothing
  }
}

// In manual mode calls, loops and branches run nothing: only plain commands are replayed,
// wherever they stand, from line 0 on.
void Run::beginReplay() {
  mode_ = Mode::kManualReplay;
  restoreManualMode_ = true;
  host_.world().setWorkingMode(field::WorkingMode::kProgram);
  replayIndex_ = 0;
  findNextCommand();
}

void Run::findNextCommand() {
  const lang::LineList& lines = state_.lines;
  while (replayIndex_ < lines.size()) {
    if (isCommand(lines[replayIndex_])) return;
    ++replayIndex_;
  }
  finish();
}

std::optional<std::uint16_t> Run::nextEntry() const {
  if (finished_) return std::nullopt;
  // The list holds at most kMaxEntries lines, so every index fits 16 bits.
  if (mode_ == Mode::kManualReplay) return static_cast<std::uint16_t>(replayIndex_);
  return walker_.nextEntry();
}

void Run::record() {
  if (trace_) return;
  if (walker_.executedLines() != 0) {
    throw std::logic_error("a run is recorded from its first line");
  }
  trace_ = std::make_shared<Trace>(host_.world());
  walker_.setTrace(trace_.get());
}

void Run::advance() {
  if (finished_) return;
  try {
    if (mode_ == Mode::kManualReplay) {
      // The list holds at most kMaxEntries lines, so every index fits 16 bits.
      const auto entry = static_cast<std::uint16_t>(replayIndex_++);
      walker_.runCommandLine(entry, state_.lines[entry]);
      findNextCommand();
      return;
    }
    walker_.advance();
  } catch (...) {
    fail(std::current_exception());
    return;
  }
  if (walker_.finished()) {
    if (const auto& stop = walker_.stopped()) {
      setError({lang::formatError(stop->kind, stop->index), stop->kind, stop->index});
      outcome_.stop = stop;
    }
    finish();
  }
}

void Run::stop() {
  const std::optional<std::uint16_t> entry = nextEntry();
  if (!entry) return;
  if (mode_ == Mode::kProgram) walker_.stopBeforeNextLine();
  outcome_.stop = RunStop{lang::kStoppedByPupil, *entry};
  setError({lang::formatError(lang::kStoppedByPupil, *entry), lang::kStoppedByPupil, *entry});
  finish();
}

void Run::setError(const ErrorMessage& error) {
  host_.setError(error);
  outcome_.errorLine = error.text;
  outcome_.errorKind = error.kind;
  outcome_.faultEntry = error.entry;
}

void Run::fail(const std::exception_ptr& failure) {
  failure_ = failure;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    outcome_.fault = e.what();
  } catch (...) {
    outcome_.fault = lang::utf8ToCp1251("неизвестная ошибка");
  }
  finish();
}

void Run::finish() {
  if (finished_) return;
  finished_ = true;
  outcome_.executedLines = walker_.executedLines();
  if (restoreManualMode_) {
    host_.world().setWorkingMode(field::WorkingMode::kManual);
    restoreManualMode_ = false;
  }
  const QPoint pen = host_.penPos();
  outcome_.executor = ExecutorState{pen.x(), pen.y(), host_.heading(), host_.world().cellSize()};
}

void finishRun(Run& run) {
  while (!run.finished()) run.advance();
  if (run.failure()) std::rethrow_exception(run.failure());
}

}  // namespace interp
