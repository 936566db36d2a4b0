#pragma once
// size.ini as the windows read it. A failure's message names the file with its folder, since
// a program started outside its working folder looks for it in the wrong place; and the
// settings dialog offers the usual values when there is no file at all, so that "Принять"
// can make one.
#include <optional>
#include <string>

#include "files/settings_file.h"

namespace files {

// What a new installation's size.ini holds: 25-pixel cells, manual mode.
field::Settings defaultSettings();

// readSettingsFile, with the file's full name in front of a failure's message.
field::Settings readSettingsNamingFile(const std::string& cp1251Name = kSettingsFileName);

// Nothing when the file does not exist; otherwise as readSettingsNamingFile.
std::optional<field::Settings> readSettingsIfPresent(
    const std::string& cp1251Name = kSettingsFileName);

}  // namespace files
