#pragma once
// Where the tasks live, decided once at start. A task's text and picture are read by every
// pupil; its reference (the solution the check draws) must not be: it never lies in the
// pupil's working folder and is never stored in a form that opens as a project.
// - The library's tasks (1 to 41): text and picture in the working folder's "Задачи", the
//   reference beside the installed data.
// - A teacher's tasks (42 to 999): published into the class folder when one is set, so every
//   pupil reads the current version each time; with none, in the working folder's "Задачи" as
//   before. Their references go to the class folder's own place for them, or, with no class
//   folder, into the program's private data.
// A class folder holds "Задачи" (published tasks), "Эталоны" (their references, which the
// administrator keeps from pupils) and "Сданные работы" (hand-ins).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

struct TaskPlaces {
  std::filesystem::path installedData;
  std::filesystem::path privateData;
  std::filesystem::path classFolder;  // empty when none is set
};

// Called at start, before any task is read; until then every place is the current folder's
// "Задачи", as the tests that build a working folder of their own expect.
void setTaskPlaces(TaskPlaces places);
const TaskPlaces& taskPlaces();

// The folder task number's text and picture are read from.
std::filesystem::path taskFolderOf(std::uint16_t number);
// The folder a teacher's task (text and picture) is written into.
std::filesystem::path publishedTaskFolder();
// The file task number's reference is read from and written to.
std::filesystem::path referenceFileOf(std::uint16_t number);

// The class folder's place for hand-ins; empty when no class folder is set.
std::filesystem::path handInFolder();

// A reference's bytes from a project's bytes, and back; the project's bytes are refused (an
// IoError naming fileName) when data is no reference.
std::string referenceBytesOf(std::string_view projectBytes);
std::string projectBytesOfReference(std::string_view data, const std::string& fileName);

}  // namespace files
