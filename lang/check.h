#pragma once
// The structure check that stands between normalization and the run.
#include <optional>
#include <string>

#include "lang/normalize.h"

namespace lang {

// What a check leaves behind; the main window and the runner apply it.
struct CheckResult {
  bool stop = false;                 // an error was reported: the run must not start
  std::string errorLine;             // the message that stands last; empty when none
  std::optional<std::string> title;  // last caption taken from a program header line
};

CheckResult Proverka(const LineList& lines);

}  // namespace lang
