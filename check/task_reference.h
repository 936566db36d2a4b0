#pragma once
// A task's reference solution: a project file beside the task file, "Задачи\Zadacha7.zlt" for
// task 7, installed and copied into the working directory with the tasks. What it draws is
// what the task asks for.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "field/drawing.h"
#include "interp/walker.h"

namespace check {

// The task numbers of the library and of the "Задачи" menu.
inline constexpr std::uint16_t kFirstTask = 1;
inline constexpr std::uint16_t kLastTask = 41;

// Windows-1251, "\" as written; files::fsPath turns it into a path.
std::string referenceFileName(std::uint16_t task);

// A reference that cannot be used: the message (Windows-1251) names the file and the reason.
class ReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the task's reference. Nothing when the task has none; ReferenceError when it cannot be
// read or its run stops with a message, since every pupil would then be told a wrong answer.
std::optional<field::Drawing> referenceDrawing(std::uint16_t task,
                                               const interp::RunLimits& limits = {});

}  // namespace check
