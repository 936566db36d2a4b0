#pragma once
// size.ini: two integers, the cell size then the working mode, nothing else.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "field/world.h"

namespace files {

inline const char* const kSettingsFileName = "size.ini";

// Only this much of size.ini is read: the program writes a few bytes, and two numbers with
// the blanks of any hand edit fit many times over. A file whose numbers need more is refused.
inline constexpr std::size_t kSettingsPrefixBytes = std::size_t{64} * 1024;

// No file the program reads whole is larger: a bitmap of the largest task picture is 64 MB.
inline constexpr std::uint64_t kMaxWholeFileBytes = 64ull << 20;

// Reads both values by the integer reading rule, each cut to its low 16 bits, from the first
// kSettingsPrefixBytes of the file. Throws IoError when the file cannot be opened, is not a
// regular file (the message names it), a value is not an integer, or the numbers go on past
// the prefix.
field::Settings readSettingsFile(const std::string& cp1251Name = kSettingsFileName);
// The same at a path; cp1251Name only names the file in the messages.
field::Settings readSettingsFileAt(const std::filesystem::path& path,
                                   const std::string& cp1251Name);

// The same on the bytes read (a leading UTF-8 byte-order mark is skipped): prefix is the start
// of the file, and fileGoesOn says that the
// file holds more than the prefix, so a number that reaches the prefix's end is refused.
// fileName (Windows-1251) only names the file in the message.
field::Settings parseSettings(std::string_view prefix, bool fileGoesOn,
                              const std::string& fileName = kSettingsFileName);

// Reads a whole regular file of at most maxBytes; throws IoError with the run time's open
// message, NotAFileError, or IoError saying the file is too large, before reading it.
std::string readWholeFile(const std::string& cp1251Name);
// The same for a path chosen in a file dialog, which need not have a Windows-1251 form.
std::string readWholeFileAt(const std::filesystem::path& path,
                            std::uint64_t maxBytes = kMaxWholeFileBytes);

}  // namespace files
