#pragma once
// What a run needs from the place it runs in: the field with its executor, the program text,
// the error line and the title. The run reaches the executor only through the Executor
// interface; the field is for the run's prologue (a fresh grid, the working mode). The window's
// lesson is one (its host tells the window what to show, so a program step shows exactly what a
// press of "шаг" shows, arrow included); the runner and the tests use HeadlessHost.
#include <cstdint>
#include <optional>
#include <string>

#include "field/program_text.h"
#include "field/world.h"
#include "interp/executor.h"
#include "lang/normalize.h"
#include "lang/procedures.h"

namespace interp {

// The error line's message as the run makes it: the text with its number and the entry it
// names, so that no one reads the number back out of the text.
struct ErrorMessage {
  std::string text;                    // Windows-1251; empty for no message
  std::optional<std::uint16_t> kind;   // the message's number; none for no message
  std::optional<std::uint16_t> entry;  // none when it is about the line list as a whole
  bool operator==(const ErrorMessage&) const = default;
};

class RunHost : public Executor {
 public:
  virtual field::World& world() = 0;
  // The program editor: the text as typed or recorded.
  virtual field::ProgramText& editor() = 0;
  // Repaints the field image at once, without the marker: the run command calls it before
  // it clears the field and again after the fresh grid is drawn, so that the grid shows
  // also when no command follows.
  virtual void repaintField() = 0;
  // The error line under the field and the entry its message names, so that a window can
  // show its line; an empty message (when a run starts) empties it.
  virtual void setError(const ErrorMessage& error) = 0;
  // The project title above the field. Windows-1251.
  virtual void setTitle(const std::string& text) = 0;

  // The executor stands on the host's field unless a host says otherwise.
  QPoint penPos() const override { return readWorld().penPos(); }
  field::Heading heading() const override { return readWorld().heading(); }

 private:
  // world() for reading: looking at the field changes nothing of the host.
  const field::World& readWorld() const { return const_cast<RunHost*>(this)->world(); }
};

// The interpreter's share of the lesson's state: what the last run read and declared.
struct RunState {
  lang::LineList lines;  // the line list of the last run
  lang::ProcedureTable procedures;
};

}  // namespace interp
