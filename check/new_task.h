#pragma once
// A task made without programming: what the teacher drew becomes a task file, a picture of the
// drawing and the reference, written into the working directory's task folder.
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "check/task_reference.h"
#include "field/drawing.h"
#include "files/write_together.h"

namespace check {

// The task picture box.
inline constexpr int kPictureWidth = 235;
inline constexpr int kPictureHeight = 233;

struct NewTask {
  std::uint16_t number = 0;  // kFirstTask to kLastTeacherTask
  std::string text;          // Windows-1251, one line
};

// The drawing's bounding box with a margin of one cell, scaled to fit the picture box.
QImage drawingPicture(const field::Drawing& drawing);

// Whether the task file of number is there.
bool taskExists(std::uint16_t number);

// The number "Сохранить как задачу…" offers: the first after the library's whose task file,
// reference and picture are all absent, so that nothing is replaced by accident; the last
// number a task may have when every one is taken.
std::uint16_t proposedTaskNumber();

// The files of task number that a new task of that number would replace (Windows-1251 names
// as written, "Задачи\Zadacha7.zl"): the task file, the reference, the picture it names when
// that picture is the task's own (named "zadacha7" with any extension), and the picture a
// new task writes.
std::vector<std::string> replacedTaskFiles(std::uint16_t number);

// The three files in the order they are written: picture, reference, task file. Throws
// files::IoError for a number out of range or an empty drawing.
std::vector<files::FileBytes> newTaskFiles(const NewTask& task, const field::Drawing& drawing,
                                           std::uint16_t cellSize);

// Makes the task folder when it is missing and writes the three files together. The old files
// are moved aside first and moved back when any write fails, so a failure leaves the old task
// whole without an old file ever being read; after success they are removed, the task's old
// picture of another format with them. Throws files::IoError naming the file.
void writeNewTask(const NewTask& task, const field::Drawing& drawing, std::uint16_t cellSize);

}  // namespace check
