#pragma once
// Executors on a bare field, with no window: for the runner, the benchmarks and the tests.
#include <string>

#include "field/program_text.h"
#include "field/world.h"
#include "interp/executor.h"
#include "interp/run_host.h"

namespace interp {

// The three commands and the edge test straight on a World; no marker to paint.
class FieldExecutor : public Executor {
 public:
  explicit FieldExecutor(field::World& world) : world_(world) {}
  void step() override { world_.step(); }
  void turn() override { world_.turn(); }
  void jump() override { world_.jump(); }
  bool edgeAhead() const override { return world_.edgeAhead(); }
  QPoint penPos() const override { return world_.penPos(); }
  field::Heading heading() const override { return world_.heading(); }

 private:
  field::World& world_;
};

// A run host with no window: the editor is a vector of lines, the error line and the
// title are strings. Commands go to `executor`, by default a FieldExecutor on world.
class HeadlessHost : public RunHost {
  // Declared first: the executor below refers to the world.
  field::VectorText text_;
  field::World world_{text_};

 public:
  HeadlessHost();
  explicit HeadlessHost(std::vector<std::string> editorLines);

  field::World& world() override { return world_; }
  field::ProgramText& editor() override { return text_; }
  void repaintField() override {}
  void setError(const ErrorMessage& error) override {
    errorLine = error.text;
    errorKind = error.kind;
    faultEntry = error.entry;
  }
  void setTitle(const std::string& text) override { title = text; }

  void step() override { executor->step(); }
  void turn() override { executor->turn(); }
  void jump() override { executor->jump(); }
  bool edgeAhead() const override { return executor->edgeAhead(); }
  QPoint penPos() const override { return executor->penPos(); }
  field::Heading heading() const override { return executor->heading(); }

  field::VectorText& text() { return text_; }

  std::string errorLine;
  std::optional<std::uint16_t> errorKind;
  std::optional<std::uint16_t> faultEntry;
  std::string title;  // Windows-1251; "Новый проект" until the syntax check meets a program header
  FieldExecutor fieldExecutor{world_};
  Executor* executor = &fieldExecutor;
};

}  // namespace interp
