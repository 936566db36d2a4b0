#include "check/task_reference.h"

#include <filesystem>
#include <system_error>

#include "check/project_drawing.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/settings_file.h"
#include "files/task_library.h"
#include "lang/cp1251.h"

namespace check {
namespace {

[[noreturn]] void refuse(std::uint16_t task, const std::string& name, const std::string& why) {
  throw ReferenceError(
      lang::utf8ToCp1251("Образец решения задачи №" + std::to_string(task) + " (\"") + name +
      lang::utf8ToCp1251("\") не годится: ") + why);
}

}  // namespace

// The task file's name with the project extension: Zadacha7.zl, Zadacha7.zlt.
std::string referenceFileName(std::uint16_t task) { return files::taskFileName(task) + "t"; }

std::optional<field::Drawing> referenceDrawing(std::uint16_t task,
                                               const interp::RunLimits& limits) {
  const std::string name = referenceFileName(task);
  std::error_code ec;
  const bool exists = std::filesystem::exists(files::fsPath(name), ec);
  if (ec) refuse(task, name, ec.message());
  if (!exists) return std::nullopt;
  files::ProjectFile project;
  try {
    project = files::parseProjectFile(files::readWholeFile(name), name);
  } catch (const files::IoError& e) {
    refuse(task, name, e.what());
  }
  ProjectDrawing drawn = drawProject(project, limits);
  if (!drawn.stopMessage().empty()) refuse(task, name, drawn.stopMessage());
  return std::move(drawn.drawing);
}

}  // namespace check
