// Bytes as a program text through the whole run command on a bare field: normalization,
// check, collection, the walk with its runaway limits, and undo. Besides crashes and
// sanitizer reports it traps on broken contracts: the executor stays on the field, facing
// one of the four headings; the only exception is the line list's index error; a run
// stopped by a limit says so in the error line; undo always leaves manual mode on; a recorded
// run's end is the field, the executor and the drawing the run left.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "interp/field_executor.h"
#include "interp/run.h"
#include "interp/run_command.h"

namespace {

using fuzz_support::editorLines;
using fuzz_support::require;

void requireOnField(interp::HeadlessHost& host) {
  const field::World& w = host.world();
  const QPoint p = w.penPos();
  const int c = w.cellSize();
  require(p.x() >= c && p.x() <= field::kFieldWidth - c);
  require(p.y() >= c && p.y() <= field::kFieldHeight - c);
  require(w.heading() >= field::Heading::kDown && w.heading() <= field::Heading::kLeft);
}

// Runs and checks; false when the run ended with the index error.
bool click(interp::HeadlessHost& host, interp::RunState& state, bool undo) {
  // Smaller than the product's budget, so one input stays well under the fuzzer's timeout;
  // the nesting limit is the product's, to keep its stack bound under test.
  interp::RunLimits limits;
  limits.executedLines = 200'000;
  limits.readLines = 2'000'000;
  try {
    if (undo) {
      if (const std::unique_ptr<interp::Run> run = interp::Run::undo(host, state, limits)) {
        interp::finishRun(*run);
      }
    } else {
      interp::runProgram(host, state, limits);
    }
  } catch (const interp::ListIndexError&) {
    requireOnField(host);
    return false;
  }
  requireOnField(host);
  return true;
}

// The same text run again held and recorded: the record's last position is what the field
// shows, and any position can be asked for.
void recordedRun(interp::HeadlessHost& host, interp::RunState& state) {
  interp::RunLimits limits;
  limits.executedLines = 200'000;
  limits.readLines = 2'000'000;
  interp::Run run(host, state, limits);
  run.record();
  try {
    interp::finishRun(run);
  } catch (const interp::ListIndexError&) {
  }
  const interp::Trace& trace = *run.trace();
  const std::uint32_t end = trace.lineCount();
  require(end == run.executedLines() && end == run.outcome().executedLines);
  require(trace.imageAt(end) == host.world().canvas().image());
  require(trace.executorAt(end).pen == host.world().penPos());
  require(trace.executorAt(end).heading == host.world().heading());
  require(trace.distinctSegmentsBefore(end) == host.world().drawing().size());
  const interp::TracedExecutor half = trace.executorAt(end / 2);
  (void)trace.segmentsAt(half.pen, end);
  (void)trace.enclosing(end / 2);
}

}  // namespace

// First byte: the cell size (1..200) and the mode; the rest is the editor text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto cell = static_cast<std::uint16_t>(data[0] % field::kMaxCellSize + 1);
  const bool manual = (data[0] & 0x80) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  interp::HeadlessHost host(editorLines(text));
  interp::RunState state;
  host.world().setCellSize(cell);
  host.world().setWorkingMode(manual ? field::WorkingMode::kManual : field::WorkingMode::kProgram);
  click(host, state, false);
  recordedRun(host, state);
  if (manual) {
    require(host.world().workingMode() == field::WorkingMode::kManual);
    const int before = host.text().count();
    click(host, state, true);
    require(host.world().workingMode() == field::WorkingMode::kManual);
    require(host.text().count() == before || host.text().count() == before - 1);
  }
  return 0;
}
