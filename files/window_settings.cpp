/*
 * Supplies the default settings and wraps the settings reader, so that a failure carries the full
 * path and a missing file can be told from an unreadable one.
 */
#include "files/window_settings.h"

#include <filesystem>
#include <system_error>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "lang/cp1251.h"

namespace files {

field::Settings defaultSettings() { return {25, field::WorkingMode::kManual}; }

field::Settings readSettingsNamingFile(const std::string& cp1251Name) {
  std::error_code ec;
  std::filesystem::path shown = std::filesystem::absolute(fsPath(cp1251Name), ec);
  if (ec) shown = fsPath(cp1251Name);
  try {
    return readSettingsFileAt(shown, cp1251Name);
  } catch (const IoError& e) {
    throw IoError(lang::utf8ToCp1251("Не удалось прочитать настройки \"" + utf8Of(shown) + "\": ") +
                  e.what());
  }
}

std::optional<field::Settings> readSettingsIfPresent(const std::string& cp1251Name) {
  std::error_code ec;
  // Only a path that is not found gives nothing. Any other status, such as a denied look-up, goes
  // on to the reader, whose IoError reaches the caller.
  const auto status = std::filesystem::status(fsPath(cp1251Name), ec);
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  return readSettingsNamingFile(cp1251Name);
}

}  // namespace files
