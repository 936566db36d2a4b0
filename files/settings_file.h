#pragma once
// size.ini: two integers, the cell size then the working mode, nothing else.
#include <cstdint>
#include <filesystem>
#include <string>

#include "field/world.h"

namespace files {

inline const char* const kSettingsFileName = "size.ini";

// Reads both values by the integer reading rule, each cut to its low 16 bits.
// Throws IoError when the file cannot be opened or a value is not an integer.
field::Settings readSettingsFile(const std::string& cp1251Name = kSettingsFileName);

// Reads a whole file; throws IoError with the run time's open message.
std::string readWholeFile(const std::string& cp1251Name);
// The same for a path chosen in a file dialog, which need not have a Windows-1251 form.
std::string readWholeFileAt(const std::filesystem::path& path);

}  // namespace files
