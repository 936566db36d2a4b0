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
  std::uint16_t number = 0;  // kFirstTask to kLastTask
  std::string text;          // Windows-1251, one line
};

// The drawing's bounding box with a margin of one cell, scaled to fit the picture box.
QImage drawingPicture(const field::Drawing& drawing);

// Whether the task file of number is there.
bool taskExists(std::uint16_t number);

// The three files in the order they are written: picture, reference, task file. Throws
// files::IoError for a number out of range or an empty drawing.
std::vector<files::FileBytes> newTaskFiles(const NewTask& task, const field::Drawing& drawing,
                                           std::uint16_t cellSize);

// Makes the task folder when it is missing and writes the three files together, so that a
// failure leaves the old task whole. Throws files::IoError.
void writeNewTask(const NewTask& task, const field::Drawing& drawing, std::uint16_t cellSize);

}  // namespace check
