#pragma once
// The lesson as the interpreter's host: a program's commands move the lesson's executor, its
// messages and title land in the lesson, and the window only watches (LessonView) and shows
// what changed. No widgets here, so a run of the lesson is tested without a window.
#include <cstdint>
#include <optional>
#include <string>

#include "app/lesson.h"
#include "field/program_text.h"
#include "interp/run_host.h"

namespace app {

// What a window shows of the lesson, told after each change.
class LessonView {
 public:
  virtual ~LessonView() = default;
  // The field's image changed as a whole (cleared, a fresh grid): shown at once, without the
  // arrow.
  virtual void fieldRedrawn() = 0;
  // The executor stepped, jumped or turned: the new segment and the arrow are shown.
  virtual void executorMoved() = 0;
  // The error line's text, Windows-1251; empty when a run starts clean.
  virtual void errorLineChanged(const std::string& text) = 0;
  // The entry the error line names, so that its line can be marked; none for no message or a
  // message about the program as a whole.
  virtual void faultEntryChanged(std::optional<std::uint16_t> entry) = 0;
};

class LessonHost : public interp::RunHost {
 public:
  // text is the program text the lesson's world records into; view is told of every change.
  LessonHost(Lesson& lesson, field::ProgramText& text, LessonView& view)
      : lesson_(lesson), text_(text), view_(view) {}

  field::World& world() override { return lesson_.world(); }
  field::ProgramText& editor() override { return text_; }
  void repaintField() override { view_.fieldRedrawn(); }
  void setErrorLine(const std::string& text) override;
  void setFaultEntry(std::optional<std::uint16_t> entry) override;
  void setTitle(const std::string& text) override { lesson_.setTitle(text); }

  void step() override;
  void turn() override;
  void jump() override;
  bool edgeAhead() const override { return lesson_.world().edgeAhead(); }

  // What the error line says now, Windows-1251.
  const std::string& errorLine() const { return errorLine_; }

 private:
  Lesson& lesson_;
  field::ProgramText& text_;
  LessonView& view_;
  std::string errorLine_;
};

}  // namespace app
