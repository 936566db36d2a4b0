#pragma once
// Where the program keeps what it reads and writes, decided once at start from where the
// program itself lies:
// - the installed data (size.ini and "Задачи"): share/zolt beside the program's libexec folder
//   on Linux, the folder "data" beside zolt.exe on Windows;
// - the pupil's working folder: ~/.local/share/zolt (XDG_DATA_HOME) on Linux, "Документы\Zolt"
//   on Windows;
// - zolt.ini: ~/.config/zolt (XDG_CONFIG_HOME) on Linux, %APPDATA%\zolt on Windows.
// A portable copy (a file "portable.txt" beside the program, as the portable zip ships it)
// keeps both beside itself: the working folder "Работы" and zolt.ini, so that it runs from a
// USB stick and leaves nothing on the machine. The installed program never writes beside
// itself, where a pupil may not write.
#include <filesystem>

namespace files {

struct UserPlaces {
  std::filesystem::path installedData;
  std::filesystem::path workingFolder;
  std::filesystem::path settingsFile;  // zolt.ini
  bool portable = false;
};

// The name of the marker file that makes a copy portable.
inline constexpr const char* kPortableMarker = "portable.txt";

// For a program lying in programFolder. Needs a Qt application (QStandardPaths).
UserPlaces userPlaces(const std::filesystem::path& programFolder);

// zolt.ini of the running program (the Qt application's own folder decides portability).
std::filesystem::path userSettingsFile();

}  // namespace files
