#pragma once
// Where the program keeps what it reads and writes, decided once at start from where the
// program itself lies:
// - the installed data (size.ini, "Задачи" and the references, "Эталоны"): share/zolt beside
//   the program's libexec folder on Linux, the folder "data" beside zolt.exe on Windows;
// - the pupil's working folder: "Документы/Zolt" (the platform's documents folder) everywhere,
//   where the pupil finds the work again outside the program too;
// - zolt.ini: ~/.config/zolt (XDG_CONFIG_HOME) on Linux, %APPDATA%\zolt on Windows; the
//   program's private data (the references of a teacher's own tasks while no class folder is
//   set) lies in the same folder, away from the pupil's work;
// - the room's zolt.ini, which an installer or an administrator writes: zolt/zolt.ini in the
//   first folder of XDG_CONFIG_DIRS that has one (/etc/xdg/zolt/zolt.ini), on Windows
//   %ProgramData%\zolt\zolt.ini. The user's own zolt.ini wins over it key by key.
// A portable copy (a file "portable.txt" beside the program, as the portable zip ships it)
// keeps both beside itself: the working folder "Работы" and zolt.ini, so that it runs from a
// USB stick and leaves nothing on the machine. The installed program never writes beside
// itself, where a pupil may not write.
#include <filesystem>
#include <string>
#include <vector>

namespace files {

struct UserPlaces {
  std::filesystem::path installedData;
  std::filesystem::path workingFolder;
  std::filesystem::path settingsFile;  // zolt.ini
  std::filesystem::path privateData;
  std::filesystem::path systemSettingsFile;  // the room's zolt.ini; it need not exist
  // Where an earlier version kept the working folder (~/.local/share/zolt on Linux); empty
  // where it was always the working folder.
  std::filesystem::path oldWorkingFolder;
  bool portable = false;
};

// The name of the marker file that makes a copy portable.
inline constexpr const char* kPortableMarker = "portable.txt";

// For a program lying in programFolder. Needs a Qt application (QStandardPaths).
UserPlaces userPlaces(const std::filesystem::path& programFolder);

// zolt.ini of the running program (the Qt application's own folder decides portability).
std::filesystem::path userSettingsFile();
// The room's zolt.ini, as userPlaces finds it; it need not exist.
std::filesystem::path systemSettingsFile();

// The working folder a start works in: the earlier hidden one is moved to workingFolder when
// nothing is there yet, so the pupil's work comes along whole; when the move cannot be made
// (another disk, no right), the old folder is used as it is. When workingFolder exists
// already, it is used and the old folder is left untouched. Nothing is ever deleted.
std::filesystem::path adoptOldWorkingFolder(const std::filesystem::path& oldFolder,
                                            const std::filesystem::path& workingFolder);

// The installed data of a program lying in programFolder that has no Qt application
// (zolt-run): the first of "data" beside it, share/zolt one or two levels up, that holds the
// references; empty when none does.
std::filesystem::path installedDataNear(const std::filesystem::path& programFolder);
// The folder the running program's file lies in; empty when it cannot be told.
std::filesystem::path runningProgramFolder();

}  // namespace files
