#pragma once
// A teacher's task made from the field: its text and a picture go where every pupil reads
// tasks (files::publishedTaskFolder), its reference where the check reads it
// (files::referenceFileOf). A task made in program mode keeps the teacher's program as its
// reference, so it is fair at every cell size; one drawn in manual mode keeps the drawing.
// The files are written as one (files::writeFilesAsOne), under a lock on the task folder,
// after checking that nobody changed them since the teacher was asked.
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/task_reference.h"
#include "field/drawing.h"
#include "field/world.h"
#include "files/io_error.h"
#include "files/write_together.h"

namespace check {

// The task picture box.
inline constexpr int kPictureWidth = 235;
inline constexpr int kPictureHeight = 233;

// The drawing's bounding box with a margin of one cell, scaled to fit the picture box.
QImage drawingPicture(const field::Drawing& drawing);

// What the field holds when the task is saved.
struct FieldWork {
  field::WorkingMode mode = field::WorkingMode::kManual;
  std::uint16_t cellSize = 0;
  field::Drawing drawing;            // manual mode: what becomes the reference and the picture
  std::vector<std::string> program;  // program mode: the editor's lines, Windows-1251
};

// Which of the two a task saved from this field keeps as its reference.
enum class ReferenceKind { kProgram, kDrawing };
ReferenceKind referenceKindOf(const FieldWork& work);

struct NewTask {
  std::uint16_t number = 0;  // kFirstTask to kLastTeacherTask
  // Windows-1251; line breaks ("\n") split it into lines: the first is the line every reader
  // shows, the others follow it as files::taskFileBytes writes them.
  std::string text;
  // Where the picture and the reference come from; nothing keeps the task's own picture and
  // reference as they are (the task editor changing only the text).
  std::optional<FieldWork> field;
};

// Whether the task file of number is there.
bool taskExists(std::uint16_t number);

// The number "Сохранить как задачу…" offers: the first after the library's whose task file,
// reference and picture are all absent, so that nothing is replaced by accident; the last
// number a task may have when every one is taken.
std::uint16_t proposedTaskNumber();

// The files of task number that saving a task of that number with a picture would replace:
// the task file, the reference, the picture it names when that picture is the task's own
// (named "zadacha7" with any extension), and the picture a new task writes.
std::vector<std::filesystem::path> replacedTaskFiles(std::uint16_t number);

// What the task's files are now (present, size, time of the last change), to tell whether
// another window changed them since.
struct TaskFilesState {
  std::vector<std::string> files;
  bool operator==(const TaskFilesState&) const = default;
};
TaskFilesState taskFilesState(std::uint16_t number);

// The save was refused because the task's files changed after expected was taken: the teacher
// is asked again.
class TaskChangedError : public files::IoError {
 public:
  using files::IoError::IoError;
};

// The files a save writes and removes. Throws files::IoError for a number out of range, a
// text with a character no task file can hold, or a field with nothing to show: an empty
// drawing, or a program that stops with a message or draws nothing (the message says why).
files::FilesAsOne newTaskFiles(const NewTask& task);

// Makes the task folder when it is missing and writes the task as one. With expected, refuses
// with TaskChangedError when the task's files are no longer as they were. Throws
// files::IoError naming the file when a write fails; the old task then stays whole.
void writeNewTask(const NewTask& task, const std::optional<TaskFilesState>& expected = {},
                  const files::CutPoint& cut = {});

// Finishes or undoes every task save that a kill or a power cut interrupted, and removes what
// such saves left behind. Called at start, before any task is read. A journal the user may not
// write (a pupil's view of a class folder) is left to its owner. Returns the messages of saves
// that could not be made whole (Windows-1251), for the start to show.
std::vector<std::string> recoverTaskSaves();

}  // namespace check
