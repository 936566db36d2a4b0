#pragma once
// Where the tasks live, decided once at start. A task's text and picture are read by every
// pupil; its reference (the solution the check draws) must not be: it never lies in the
// pupil's working folder and is never stored in a form that opens as a project.
// - The library's tasks (1 to 41): text and picture in the working folder's "Задачи", the
//   reference in "Эталоны" beside the installed data.
// - A teacher's tasks (42 to 999): published into the class folder when one is set, so every
//   pupil reads the current version each time; with none, in the working folder's "Задачи" as
//   before. Their references go to the class folder's own place for them, or, with no class
//   folder, into the program's private data.
// A class folder holds "Задачи" (published tasks), "Эталоны" (their references, which the
// administrator keeps from pupils) and "Сданные работы" (hand-ins).
// A reference is "Zadacha<n>.zle": a marker line, then the bytes of the project file. The
// marker makes "Загрузить" refuse it, and the extension keeps it out of the project dialogs.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "files/user_places.h"

namespace files {

struct TaskPlaces {
  std::filesystem::path installedData;
  std::filesystem::path privateData;
  std::filesystem::path classFolder;  // empty when none is set
};

// Called at start, before any task is read. Until then (and for each place left empty) the
// places are relative to the current folder, as the tests that build a working folder of their
// own expect: tasks in "Задачи", references in "Эталоны".
void setTaskPlaces(TaskPlaces places);
const TaskPlaces& taskPlaces();

// The folder task number's text and picture are read from.
std::filesystem::path taskFolderOf(std::uint16_t number);
// The same as a name the program builds itself (Windows-1251, "\" after the folder), for the
// task readers and their messages: "Задачи\" while the task lies in the working folder.
std::string taskFolderNameOf(std::uint16_t number);
// The folder a teacher's task (text and picture) is written into.
std::filesystem::path publishedTaskFolder();
// The file task number's reference is read from and written to.
std::filesystem::path referenceFileOf(std::uint16_t number);

// The class folder's place for hand-ins; empty when no class folder is set.
std::filesystem::path handInFolder();

// The first line of every reference file, and its extension.
inline constexpr std::string_view kReferenceMarker = "#zolt-reference 1\r\n";
inline constexpr std::string_view kReferenceExtension = ".zle";

// A reference's bytes from a project's bytes, and back; the project's bytes are refused (an
// IoError naming fileName) when data is no reference.
std::string referenceBytesOf(std::string_view projectBytes);
std::string projectBytesOfReference(std::string_view data, const std::string& fileName);

// Whether folder answers as a folder within wait. A network drive that is gone can keep a
// look-up waiting for minutes; the look-up then goes on alone and the answer is false, and so
// is every answer about that folder while it still waits, at once and with no new look-up.
bool folderAnswers(const std::filesystem::path& folder,
                   std::chrono::milliseconds wait = std::chrono::milliseconds(3000));
// The same with the look-up given (tests stand in for a drive that does not answer).
bool folderAnswers(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                   std::function<bool(const std::filesystem::path&)> isFolder);

// The class folder a start takes: the user's zolt.ini wins over the system-wide one; empty
// when neither names one. Both are read as UTF-8 ([places] classFolder).
std::filesystem::path configuredClassFolder(const std::filesystem::path& userSettings,
                                            const std::filesystem::path& systemSettings);
// The places a start works with: the installed data, the private data and the configured
// class folder of places. A class folder that does not answer (a network drive that is
// absent) is left out, so the start goes on locally; note (Windows-1251) then says so.
TaskPlaces taskPlacesAtStart(const UserPlaces& places, std::string& note);
// Whether folder's name survives Windows-1251, the encoding task files name their pictures
// in: a class folder must.
bool hasCp1251Form(const std::filesystem::path& folder);
// The Russian sentence (Windows-1251) telling that folder cannot be reached.
std::string unreachableClassFolderNote(const std::filesystem::path& folder);

// Keeps folder as the user's class folder (empty: none). False when zolt.ini cannot be written.
bool storeClassFolder(const std::filesystem::path& userSettings,
                      const std::filesystem::path& folder);

}  // namespace files
