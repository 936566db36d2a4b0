#pragma once
// zolt-run --task N [--html REPORT.html] [--csv LIST.csv] FILE_OR_FOLDER...: a whole class's
// project files checked against task N's reference in one process, one JSON line per file,
// and for the teacher a page and a list for the gradebook when asked. Each file is read, run
// and written out before the next: one pupil's drawing at a time, whatever the class's size.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/task_check.h"
#include "files/project_file.h"

namespace tools {

// Read as the window's "Загрузить" reads a project: only a regular file, within the same
// limits, so a device or a pipe named like a project can neither hang nor flood the check.
// Throws files::IoError naming the file, in Russian.
files::ProjectFile readPupilProject(const std::filesystem::path& path);

struct PupilFile {
  std::filesystem::path path;
  std::string listingError;  // Windows-1251; set when the argument was a folder not listable
  // The path as the JSON line, the page and the list show it (UTF-8): shownName, unless that
  // would show two different files alike; then every byte that is not plain ASCII of a path
  // that is not UTF-8 is written out as \xNN. Empty: shownName of the path.
  std::string shownPath;
};

// The files given, with each folder replaced by its .zlt files (any case of the extension,
// no subfolders) sorted by name.
std::vector<PupilFile> pupilFiles(const std::vector<std::string>& arguments);

// A file name's bytes as a teacher can read them, UTF-8: UTF-8 as it is, anything else as
// Windows-1251, the program's own code page; a byte that has no character there, a control
// character, a character that turns the direction of text and any other invisible format
// character are written out as \xNN or \uNNNN, so no name can hide or pose as another.
std::string shownName(const std::string& bytes);

// The pupils' names: each file's name without folder and extension; where two files give the
// same name, the path as given; where even that repeats, a number after it. Never two alike.
std::vector<std::string> pupilNames(const std::vector<PupilFile>& files);

struct CheckedFile {
  std::string name;  // UTF-8: the pupil's name (pupilNames)
  std::string file;  // UTF-8: the path as given or found (shownName)
  check::CheckOutcome outcome;
};

CheckedFile checkPupilFile(const PupilFile& file, std::string name,
                           check::TaskReference& reference);

// {"file", "verdict", "missing", "extra", "error"} in UTF-8.
std::string checkJson(const CheckedFile& file);

// The gradebook's list: UTF-8 with a byte order mark so that spreadsheets take it as UTF-8,
// commas, CR LF, a header row, then one row per file: name, verdict, missing, extra, message.
std::string csvHeader();
std::string csvRow(const CheckedFile& file);

// The verdict as the teacher reads it: "решена", "не решена", ...
std::string verdictText(check::Verdict verdict);

// What the command line asks of a class check; zolt-run's option table fills it.
struct ClassCheckRequest {
  std::string task;                 // as typed: checked here to be a task number
  std::optional<std::string> html;  // the teacher's page
  std::optional<std::string> csv;   // the gradebook list
  std::vector<std::string> paths;   // files and folders, at least one
};

// The whole command; returns the exit status: 0 when every file was checked, 2 for a task
// number out of range, a task or reference that cannot be read, or a report that cannot be
// written.
int runClassCheck(const ClassCheckRequest& request);

}  // namespace tools
