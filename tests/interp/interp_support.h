#pragma once
// A run of a small program on a bare field, with every command the interpreter sends
// written down as a line: "step 50 375" (position after it), "jump 75 375", "turn 3".
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "interp/field_executor.h"
#include "interp/run_command.h"
#include "support/cp.h"
#include "support/enums.h"

namespace interp_testing {

class RecordingExecutor : public interp::Executor {
 public:
  explicit RecordingExecutor(field::World& world) : world_(world), field_(world) {}
  void step() override {
    field_.step();
    note("step");
  }
  void turn() override {
    field_.turn();
    trace.push_back("turn " + std::to_string(static_cast<unsigned>(world_.heading())));
  }
  void jump() override {
    field_.jump();
    note("jump");
  }
  bool edgeAhead() const override { return field_.edgeAhead(); }
  QPoint penPos() const override { return field_.penPos(); }
  field::Heading heading() const override { return field_.heading(); }

  std::vector<std::string> trace;

 private:
  void note(const char* command) {
    const QPoint p = world_.penPos();
    trace.push_back(std::string(command) + " " + std::to_string(p.x()) + " " +
                    std::to_string(p.y()));
  }
  field::World& world_;
  interp::FieldExecutor field_;
};

// Undo as the window makes it: the run taken back to, run to its end at once.
inline void undoIn(interp::HeadlessHost& host, interp::RunState& state) {
  if (const std::unique_ptr<interp::Run> run = interp::Run::undo(host, state)) {
    interp::finishRun(*run);
  }
}

// Editor lines in UTF-8, the cell size and the mode; click() is "Выполнить".
class ProgramRun {
 public:
  ProgramRun(const std::vector<std::string_view>& utf8Lines, std::uint16_t cell,
             field::WorkingMode mode = field::WorkingMode::kProgram)
      : host(encode(utf8Lines)) {
    host.executor = &recorder;
    host.world().setCellSize(cell);
    host.world().setWorkingMode(mode);
    host.world().resetField();
  }

  void click(const interp::RunLimits& limits = {}) {
    try {
      interp::runProgram(host, state, limits);
    } catch (const std::exception& e) {
      fault = e.what();
    }
  }

  // "Выполнить" held as a window holds it: lets `allowed` lines run, then stops the run
  // before the next, as the pupil's Esc does. Returns the entries of the lines let run.
  std::vector<std::uint16_t> clickStoppingAfter(std::size_t allowed,
                                                const interp::RunLimits& limits = {}) {
    std::vector<std::uint16_t> seen;
    try {
      interp::Run run(host, state, limits);
      while (!run.finished()) {
        if (seen.size() == allowed) {
          run.stop();
        } else {
          seen.push_back(*run.nextEntry());
          run.advance();
        }
      }
      if (run.failure()) std::rethrow_exception(run.failure());
    } catch (const std::exception& e) {
      fault = e.what();
    }
    return seen;
  }

  std::string error() const { return testing_support::utf8(host.errorLine); }
  QPoint pen() { return host.world().penPos(); }
  field::Heading heading() { return host.world().heading(); }
  std::vector<std::string> text() {
    std::vector<std::string> out;
    for (const auto& line : host.text().lines()) {
      out.push_back(testing_support::utf8(line));
    }
    return out;
  }

  interp::HeadlessHost host;
  interp::RunState state;
  RecordingExecutor recorder{host.world()};
  std::string fault;

 private:
  static std::vector<std::string> encode(const std::vector<std::string_view>& utf8Lines) {
    std::vector<std::string> out;
    for (auto line : utf8Lines) out.push_back(testing_support::cp(line));
    return out;
  }
};

// "программа т", "начало", body..., "конец".
inline std::vector<std::string_view> program(std::vector<std::string_view> body) {
  body.insert(body.begin(), {"программа т", "начало"});
  body.push_back("конец");
  return body;
}

// Concatenates line lists, so that a table row can put a set-up before a program.
inline std::vector<std::string_view> operator+(std::vector<std::string_view> a,
                                               const std::vector<std::string_view>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace interp_testing
