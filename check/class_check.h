#pragma once
// A whole class's project files checked against a task's reference in one go, for zolt-run
// --task and the window's "Проверить класс…": a verdict per file, and for the teacher a page,
// a list and a gradebook when asked. Each file is read, run and handed on before the next:
// one pupil's drawing at a time, whatever the class's size.
#include <QDateTime>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/gradebook.h"
#include "check/task_check.h"
#include "files/project_file.h"

namespace check {

// Read as the window's "Загрузить" reads a project: only a regular file, within the same
// limits, so a device or a pipe named like a project can neither hang nor flood the check.
// An empty file is refused as empty. Throws files::IoError naming the file, in Russian.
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

// A hand-in's name says whose it is and which task: "Морозова Надя - задача 7", and numbered
// again when handed in twice ("… задача 7 (2)"). The task is the number after the word
// "задача" (any case, "№" allowed); the pupil is what stands before that word, without the
// dash. A name without the word is all pupil. nameUtf8 is a file name without extension.
struct HandInName {
  std::string pupil;  // UTF-8
  std::optional<std::uint16_t> task;
};
HandInName handInName(const std::string& nameUtf8);

// The pupils' names: each hand-in's pupil (handInName); where two files give the same name,
// the file's name without extension; where even that repeats, the path as given; and where
// that repeats too, a number after it. Never two alike.
std::vector<std::string> pupilNames(const std::vector<PupilFile>& files);

struct CheckedFile {
  std::string name;               // UTF-8: the pupil's name (pupilNames)
  std::string file;               // UTF-8: the path as given or found (shownName)
  std::uint16_t task = 0;         // the task it was checked against; 0 when none could be
  std::optional<QDateTime> date;  // when the file was last written, where it can be said
  check::CheckOutcome outcome;
};

// The file checked against reference; with none (no task could be told for it), the outcome
// is unreadable with noReason.
CheckedFile checkPupilFile(const PupilFile& file, std::string name, check::TaskReference* reference,
                           const std::string& noReason = {});

// Which mark of the table a verdict gets.
MarkKind markKindOf(const check::CheckOutcome& outcome);

// The verdict as the teacher reads it: "решена", "не решена", "ошибка в записи программы" (the
// syntax check refused it), "ошибка при выполнении", "не проверена", "файл пуст", "файл не
// прочитан". UTF-8.
std::string verdictText(const check::CheckOutcome& outcome);

// The gradebook's list: UTF-8 with a byte order mark so that spreadsheets take it as UTF-8,
// CR LF, a header row, then one row per file: name, task, date, cell size, verdict, missing,
// extra, mark, message. The separator is ',' or, for Excel with Russian regional settings,
// ';'.
std::string csvHeader(char separator = ',');
std::string csvRow(const CheckedFile& file, const MarkTable& marks, char separator = ',');

// What a class check is asked to do. The page, the lists and the gradebook are each written
// only when a path is given.
struct ClassCheckRequest {
  std::optional<std::uint16_t> task;  // none: each file's own, from its name (handInName)
  std::vector<std::string> paths;     // files and folders (UTF-8), at least one
  std::optional<std::filesystem::path> html;
  std::optional<std::filesystem::path> csv;
  std::optional<std::filesystem::path> csvSemicolon;
  std::optional<std::filesystem::path> xlsx;
  MarkTable marks = MarkTable::defaults();
};

// Told of each file as it is checked, from the thread the check runs in.
class ClassCheckObserver {
 public:
  virtual ~ClassCheckObserver() = default;
  // Before the first file: how many there are.
  virtual void started(std::size_t total) { static_cast<void>(total); }
  virtual void checked(const CheckedFile& file, std::size_t done, std::size_t total) = 0;
  // Asked before each file; true ends the check there, and nothing is written.
  virtual bool cancelled() { return false; }
};

struct ClassCheckResult {
  // UTF-8 messages: the task or reference that could not be read (then nothing was checked),
  // or a page, list or gradebook that could not be written (the others are).
  std::vector<std::string> failures;
  bool usable = true;  // false: the task or reference stopped the check before any file
  bool cancelled = false;
  std::size_t files = 0;
  std::size_t solved = 0;
};

// The whole check; never throws for what a file holds or a report that cannot be written.
ClassCheckResult checkClass(const ClassCheckRequest& request, ClassCheckObserver& observer);

}  // namespace check
