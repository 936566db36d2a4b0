#pragma once
// zolt-run --task N [--html PAGE] [--csv LIST] [--csv-semicolon LIST] [--xlsx BOOK]
// [--marks TABLE] FILE_OR_FOLDER...: the class check of check/class_check.h on the command
// line, one JSON line per file on standard output and every failure on standard error.
#include <optional>
#include <string>
#include <vector>

#include "check/class_check.h"

namespace tools {

// {"file", "verdict", "missing", "extra", "error"} in UTF-8.
std::string checkJson(const check::CheckedFile& file);

// What the command line asks of a class check; zolt-run's option table fills it.
struct ClassCheckRequest {
  std::string task;                         // as typed: checked here to be a task number
  std::optional<std::string> html;          // the teacher's page
  std::optional<std::string> csv;           // the gradebook list, commas
  std::optional<std::string> csvSemicolon;  // the same list for Excel's Russian settings
  std::optional<std::string> xlsx;          // the gradebook
  std::optional<std::string> marks;         // the table from verdicts to marks
  std::vector<std::string> paths;           // files and folders, at least one
};

// The whole command; returns the exit status: 0 when every file was checked, 2 for a task
// number out of range, a task or reference that cannot be read, or a report that cannot be
// written.
int runClassCheck(const ClassCheckRequest& request);

}  // namespace tools
