#pragma once
// zolt.ini, the pupil's own choices (the run speed): an INI file in the user's configuration
// folder, laid out as QSettings lays it out, so a choice an earlier version kept stays chosen.
// It is read through the bounded reader and written through the safe writer, so a FIFO, a
// device or a huge file in its place neither blocks nor fills the memory, and a lock on its
// folder, given up after a short wait, keeps two windows from mixing their edits. It is the
// program's own file: nothing about it is ever shown to the pupil.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// A few keys take a few bytes; anything larger is not the program's file.
inline constexpr std::size_t kMaxUserSettingsBytes = std::size_t{64} * 1024;

// The value of key in [section] of an INI text, blanks around it removed; nothing when there
// is none.
std::optional<std::string> iniValue(std::string_view text, std::string_view section,
                                    std::string_view key);

// The INI text with key in [section] set to value: the key's line replaced, or added to the
// section, or the section added at the end. Every other line stays as it was.
std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

// iniValue of the file; nothing when the file is missing, is not a regular file, is larger
// than kMaxUserSettingsBytes or cannot be read. Never blocks.
std::optional<std::string> readUserSetting(const std::filesystem::path& file,
                                           std::string_view section, std::string_view key);

// Sets key in [section] of the file to value, keeping its other lines (a file that cannot be
// read as the program's own starts afresh). False when nothing was written: the folder cannot
// be made, another process holds its lock for longer than lockWait, or the file cannot be
// replaced (a FIFO, a device, a folder, no right to write).
bool writeUserSetting(const std::filesystem::path& file, std::string_view section,
                      std::string_view key, std::string_view value,
                      std::chrono::milliseconds lockWait = std::chrono::milliseconds(250));

}  // namespace files
