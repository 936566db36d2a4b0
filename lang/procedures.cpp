#include "lang/procedures.h"

#include "lang/messages.h"

namespace lang {
namespace {

class Collector {
 public:
  Collector(const LineList& lines, ProcedureTable& table) : lines_(lines), table_(table) {}

  ProcedureCollection run() {
    table_ = ProcedureTable{};
    if (lines_.size() > kMaxEntries) return refuse(kProgramTooLong, kMaxEntries);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      std::string_view text = lines_[i];
      if (beginsWith(text, kProcedure)) {
        if (table_.count == kProcSlots) {
          out_.faultEntry = static_cast<std::uint16_t>(i);
          return refuse(kTooManyProcedures, i);
        }
        text = declare(text);
      }
      noteBody(text, i);
      // Looked at after the name was cut off, so a procedure named "программа..." is the header.
      if (beginsWith(text, kProgram)) return out_;
      out_.lineBeforeHeader = static_cast<std::uint16_t>(i);
    }
    return refuse(kNoProgram, afterLastBody_);
  }

 private:
  // Opens the next slot for a declaration line; returns the declared name.
  std::string_view declare(std::string_view text) {
    text.remove_prefix(word(kProcedure).size());
    table_.names[++table_.count] = std::string(text);
    return text;
  }

  // "нач" opens a body at the next entry; "кон" closes it into the latest declaration's slot.
  // Slot 0 means "undeclared" and keeps its empty range, so a body before any
  // declaration records nothing.
  void noteBody(std::string_view text, std::size_t i) {
    if (equals(text, kProcedureStart)) openBody_ = i + 1;
    if (!equals(text, kProcedureEnd) || openBody_ == 0) return;
    if (table_.count != 0) {
      table_.bodies[table_.count] = {static_cast<std::uint16_t>(openBody_),
                                     static_cast<std::uint16_t>(i)};
      afterLastBody_ = i + 1;
    }
    openBody_ = 0;
  }

  ProcedureCollection refuse(ErrorKind kind, std::size_t index) {
    out_.errorLine = formatError(kind, static_cast<std::uint16_t>(index));
    out_.errorKind = kind;
    return out_;
  }

  const LineList& lines_;
  ProcedureTable& table_;
  ProcedureCollection out_;
  std::size_t openBody_ = 0;  // entry after a pending "нач"; 0 when none is pending
  // Where a missing program header belongs: after the procedures, or at the first line.
  std::size_t afterLastBody_ = 0;
};

}  // namespace

std::uint16_t ProcedureTable::findProcedure(std::string_view name) const {
  std::uint16_t found = 0;
  for (std::uint16_t k = 1; k <= kProcSlots; ++k) {
    if (names[k] == name) found = k;
  }
  return found;
}

ProcedureCollection collectProcedures(const LineList& lines, ProcedureTable& table) {
  return Collector(lines, table).run();
}

}  // namespace lang
