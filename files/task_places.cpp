#include "files/task_places.h"

#include "files/fs_path.h"
#include "files/task_library.h"

namespace files {
namespace {

TaskPlaces& places() {
  static TaskPlaces current;
  return current;
}

}  // namespace

void setTaskPlaces(TaskPlaces next) { places() = std::move(next); }

const TaskPlaces& taskPlaces() { return places(); }

std::filesystem::path taskFolderOf(std::uint16_t number) {
  return fsPath(taskFileName(number)).parent_path();
}

std::filesystem::path publishedTaskFolder() { return taskFolderOf(0); }

std::filesystem::path referenceFileOf(std::uint16_t number) {
  return fsPath(taskFileName(number) + "t");
}

std::filesystem::path handInFolder() {
  const TaskPlaces& current = places();
  if (current.classFolder.empty()) return {};
  return current.classFolder / pathFromUtf8("Сданные работы");
}

std::string referenceBytesOf(std::string_view projectBytes) { return std::string(projectBytes); }

std::string projectBytesOfReference(std::string_view data, const std::string&) {
  return std::string(data);
}

}  // namespace files
