#pragma once
// zolt-run --task N [--html REPORT.html] FILE_OR_FOLDER...: a whole class's project files
// checked against task N's reference in one process, one JSON line per file, and a page for
// the teacher when asked.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "check/task_check.h"
#include "field/drawing.h"
#include "files/project_file.h"

namespace tools {

// Pupils' files are small; anything larger is refused unread.
inline constexpr std::uintmax_t kMaxPupilFileBytes = 8u << 20;

// Only a regular file up to kMaxPupilFileBytes is read, so a device or a pipe named like a
// project can neither hang nor flood the check. Throws files::IoError.
files::ProjectFile readPupilProject(const std::filesystem::path& path);

struct PupilFile {
  std::filesystem::path path;
  std::string listingError;  // Windows-1251; set when the argument was a folder not listable
};

// The files given, with each folder replaced by its .zlt files (any case of the extension,
// no subfolders) sorted by name.
std::vector<PupilFile> pupilFiles(const std::vector<std::string>& arguments);

struct CheckedFile {
  std::string name;  // UTF-8, as given or found
  check::CheckOutcome outcome;
};

CheckedFile checkPupilFile(const PupilFile& file, const field::Drawing& reference);

// {"file", "verdict", "missing", "extra", "error"} in UTF-8.
std::string checkJson(const CheckedFile& file);

// True when the arguments ask for a class check (--task anywhere among them).
bool isClassCheck(int argc, char** argv);

// The whole command; returns the exit status: 0 when every file was checked, 2 for wrong
// arguments, a task or reference that cannot be read, or a report that cannot be written.
int runClassCheck(int argc, char** argv);

}  // namespace tools
