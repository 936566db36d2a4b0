#include "check/task_reference.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "check/project_drawing.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/settings_file.h"
#include "files/task_places.h"
#include "lang/cp1251.h"

namespace check {
namespace {

std::string refusalText(std::uint16_t task, std::string_view utf8Where, const std::string& why) {
  return lang::utf8ToCp1251("Образец решения задачи №" + std::to_string(task) + " (\"") +
         referenceFileName(task) + lang::utf8ToCp1251("\") не годится") +
         lang::utf8ToCp1251(utf8Where) + ": " + why;
}

// Why the reference's run at this size cannot stand for the answer; empty when it can.
std::string refusalOf(const ProjectDrawing& drawn) {
  if (!drawn.stopMessage().empty()) return drawn.stopMessage();
  // A program that never asks about the edge draws a fixed figure: a move the edge stopped
  // cuts or shifts it, and the pupil who draws the figure whole would be told it is wrong.
  // One that asks draws what the field allows, and so does the pupil's loop.
  if ((drawn.blockedSteps > 0 || drawn.blockedJumps > 0) && !drawn.askedEdge) {
    return lang::utf8ToCp1251(
        "поле с такими клетками для него мало, исполнитель упирается в край. Выберите в "
        "настройках клетки поменьше");
  }
  if (drawn.drawing.empty()) {
    return lang::utf8ToCp1251("он не рисует ни одного отрезка, с ним нечего сравнивать");
  }
  return {};
}

}  // namespace

bool isTaskNumber(int number) { return number >= kFirstTask && number <= kLastTeacherTask; }

// A name relative to the working folder is shown as the program's other own names are,
// "Эталоны\Zadacha7.zle" on every platform.
std::string referenceFileName(std::uint16_t task) {
  const std::filesystem::path file = files::referenceFileOf(task);
  std::string name = lang::utf8ToCp1251(files::utf8Of(file));
  if (file.is_relative()) std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

std::optional<TaskReference> TaskReference::read(std::uint16_t task) {
  const std::string name = referenceFileName(task);
  const auto refuse = [&](const std::string& why) {
    return ReferenceError(refusalText(task, "", why));
  };
  const std::filesystem::path file = files::referenceFileOf(task);
  std::error_code ec;
  const bool exists = std::filesystem::exists(file, ec);
  if (ec) throw refuse(files::errorCodeMessage(ec));
  if (!exists) return std::nullopt;
  try {
    // A reference holds a project file and is held to a project's limit, not to a picture's.
    const std::string bytes = files::readWholeFileAt(
        file, files::ProjectLimits{}.maxBytes + files::kReferenceMarker.size());
    return TaskReference(
        task, files::parseProjectFile(files::projectBytesOfReference(bytes, name), name));
  } catch (const files::IoError& e) {
    throw refuse(e.what());
  }
}

TaskReference::TaskReference(std::uint16_t task, files::ProjectFile project)
    : task_(task), project_(std::move(project)) {}

TaskReference::AtSize TaskReference::drawAt(std::uint16_t cellSize,
                                            const interp::RunLimits& limits) const {
  files::ProjectFile atSize = project_;
  atSize.cellSize = cellSize;
  ProjectDrawing drawn = drawProject(atSize, limits);
  std::string why = refusalOf(drawn);
  if (!why.empty()) {
    return {{}, refusalText(task_, " при клетке " + std::to_string(cellSize), why)};
  }
  return {std::move(drawn.drawing), {}};
}

const field::Drawing& TaskReference::drawingAt(std::uint16_t cellSize,
                                               const interp::RunLimits& limits) {
  auto found = sizes_.find(cellSize);
  if (found == sizes_.end()) found = sizes_.emplace(cellSize, drawAt(cellSize, limits)).first;
  if (!found->second.refusal.empty()) throw ReferenceError(found->second.refusal);
  return found->second.drawing;
}

std::optional<field::Drawing> referenceDrawingAt(std::uint16_t task, std::uint16_t cellSize,
                                                 const interp::RunLimits& limits) {
  std::optional<TaskReference> reference = TaskReference::read(task);
  if (!reference) return std::nullopt;
  return reference->drawingAt(cellSize, limits);
}

std::optional<field::Drawing> referenceDrawing(std::uint16_t task,
                                               const interp::RunLimits& limits) {
  std::optional<TaskReference> reference = TaskReference::read(task);
  if (!reference) return std::nullopt;
  return reference->drawingAt(reference->ownCellSize(), limits);
}

}  // namespace check
