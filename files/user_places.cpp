#include "files/user_places.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <system_error>

#include "files/qt_text.h"

namespace files {
namespace {

namespace fs = std::filesystem;

fs::path standardFolder(QStandardPaths::StandardLocation location) {
  return toPath(QStandardPaths::writableLocation(location));
}

#ifdef _WIN32
// %APPDATA%, the roaming profile a school's network keeps with the pupil's account.
fs::path roamingAppData() {
  if (const wchar_t* folder = ::_wgetenv(L"APPDATA"); folder != nullptr && *folder != L'\0') {
    return fs::path(folder);
  }
  return standardFolder(QStandardPaths::GenericConfigLocation);
}
#endif

}  // namespace

UserPlaces userPlaces(const fs::path& programFolder) {
  UserPlaces places;
  std::error_code ec;
  places.portable = fs::is_regular_file(programFolder / kPortableMarker, ec);
#ifdef _WIN32
  places.installedData = programFolder / "data";
  places.workingFolder = standardFolder(QStandardPaths::DocumentsLocation) / "Zolt";
  places.settingsFile = roamingAppData() / "zolt" / "zolt.ini";
#else
  // libexec/zolt/zolt: the data is share/zolt two levels up.
  places.installedData = (programFolder / ".." / ".." / "share" / "zolt").lexically_normal();
  places.workingFolder = standardFolder(QStandardPaths::GenericDataLocation) / "zolt";
  places.settingsFile = standardFolder(QStandardPaths::GenericConfigLocation) / "zolt" / "zolt.ini";
#endif
  if (places.portable) {
    places.workingFolder = programFolder / toPath(QStringLiteral("Работы"));
    places.settingsFile = programFolder / "zolt.ini";
  }
  return places;
}

fs::path userSettingsFile() {
  return userPlaces(toPath(QCoreApplication::applicationDirPath())).settingsFile;
}

}  // namespace files
