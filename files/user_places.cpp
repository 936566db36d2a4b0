/*
 * Works out folders and settings files from the program's folder, environment variables and Qt's
 * standard locations. userPlaces fills in the platform's values, lets the portable marker override
 * some of them, and derives the private folder from the result. adoptOldWorkingFolder may then
 * move an earlier folder on disk. installedDataNear and runningProgramFolder ask for no Qt
 * location, so they also work without an application object.
 */
#include "files/user_places.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "files/fs_path.h"
#include "files/qt_text.h"

namespace files {
namespace {

namespace fs = std::filesystem;

fs::path standardFolder(QStandardPaths::StandardLocation location) {
  return toPath(QStandardPaths::writableLocation(location));
}

#ifdef _WIN32
fs::path environmentFolder(const wchar_t* name) {
  // A variable that is set but empty counts as unset, so callers test for an empty path alone
  // before taking their fallback.
  if (const wchar_t* folder = ::_wgetenv(name); folder != nullptr && *folder != L'\0') {
    return fs::path(folder);
  }
  return {};
}

// %APPDATA%, the roaming profile a school's network keeps with the pupil's account.
fs::path roamingAppData() {
  fs::path folder = environmentFolder(L"APPDATA");
  return folder.empty() ? standardFolder(QStandardPaths::GenericConfigLocation) : folder;
}

fs::path roomSettings() {
  fs::path folder = environmentFolder(L"ProgramData");
  if (folder.empty()) folder = fs::path(L"C:\\ProgramData");
  return folder / "zolt" / "zolt.ini";
}
#else
// The first folder of XDG_CONFIG_DIRS holding zolt/zolt.ini, or the first of them.
fs::path roomSettings() {
  const char* list = std::getenv("XDG_CONFIG_DIRS");
  std::string_view dirs = list != nullptr && *list != '\0' ? list : "/etc/xdg";
  fs::path first;
  while (!dirs.empty()) {
    // With no colon left, substr takes the whole rest and dirs becomes empty, which ends the loop.
    // "/a:b:/c" gives "/a", then "b", which is skipped, then "/c".
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty() || dir.front() != '/') continue;  // the XDG rule: relative ones are ignored
    fs::path file = pathFromUtf8(dir) / "zolt" / "zolt.ini";
    std::error_code ec;
    if (fs::exists(file, ec)) return file;
    // Remembered in case no listed folder has the file, so the caller still gets a definite path
    // to name.
    if (first.empty()) first = file;
  }
  return first.empty() ? fs::path("/etc/xdg/zolt/zolt.ini") : first;
}
#endif

}  // namespace

UserPlaces userPlaces(const fs::path& programFolder) {
  UserPlaces places;
  std::error_code ec;
  // With ec given, a marker that cannot be examined throws nothing and leaves the copy
  // non-portable.
  places.portable = fs::is_regular_file(programFolder / kPortableMarker, ec);
  places.workingFolder = standardFolder(QStandardPaths::DocumentsLocation) / "Zolt";
  places.systemSettingsFile = roomSettings();
#ifdef _WIN32
  places.installedData = programFolder / "data";
  places.settingsFile = roamingAppData() / "zolt" / "zolt.ini";
#else
  // libexec/zolt/zolt: the data is share/zolt two levels up.
  places.installedData = (programFolder / ".." / ".." / "share" / "zolt").lexically_normal();
  places.settingsFile = standardFolder(QStandardPaths::GenericConfigLocation) / "zolt" / "zolt.ini";
  places.oldWorkingFolder = standardFolder(QStandardPaths::GenericDataLocation) / "zolt";
#endif
  // Comes after the platform branches because it replaces their values. installedData and
  // systemSettingsFile stay as set above, so a portable copy still has the room's settings path.
  if (places.portable) {
    places.workingFolder = programFolder / toPath(QStringLiteral("Работы"));
    places.settingsFile = programFolder / "zolt.ini";
    places.oldWorkingFolder.clear();
  }
  // Must follow the portable override: it takes the folder of the final settingsFile, which for a
  // portable copy is programFolder itself.
  places.privateData = places.settingsFile.parent_path();
  return places;
}

fs::path userSettingsFile() {
  return userPlaces(toPath(QCoreApplication::applicationDirPath())).settingsFile;
}

fs::path systemSettingsFile() { return roomSettings(); }

fs::path adoptOldWorkingFolder(const fs::path& oldFolder, const fs::path& workingFolder) {
  std::error_code ec;
  if (oldFolder.empty() || !fs::is_directory(oldFolder, ec)) return workingFolder;
  // symlink_status does not follow links, so even a dangling link counts as something already
  // there. A look-up that fails for another reason also leaves the old folder unmoved.
  if (fs::symlink_status(workingFolder, ec).type() != fs::file_type::not_found) {
    return workingFolder;
  }
  // The rename needs an existing parent folder. An error here needs no check of its own, since the
  // rename then fails too and sets ec again.
  fs::create_directories(workingFolder.parent_path(), ec);
  // A rename moves everything at once or nothing; a copy across disks could stop half-way.
  fs::rename(oldFolder, workingFolder, ec);
  return ec ? oldFolder : workingFolder;
}

fs::path installedDataNear(const fs::path& programFolder) {
  if (programFolder.empty()) return {};
  for (const fs::path& data : {programFolder / "data", programFolder / ".." / "share" / "zolt",
                               programFolder / ".." / ".." / "share" / "zolt"}) {
    std::error_code ec;
    // The references folder is the proof: an unrelated "data" folder beside the program is passed
    // over and the next candidate tried.
    if (fs::is_directory(data / pathFromUtf8("Эталоны"), ec)) return data.lexically_normal();
  }
  return {};
}

fs::path runningProgramFolder() {
#ifdef _WIN32
  std::wstring name(32768, L'\0');
  const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
  // A name that does not fit is cut and the returned length equals the buffer size, so that case
  // gives an empty path rather than a wrong folder.
  if (length == 0 || length >= name.size()) return {};
  name.resize(length);
  return fs::path(name).parent_path();
#else
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : program.parent_path();
#endif
}

}  // namespace files
