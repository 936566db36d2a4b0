#pragma once
// Every file the program writes goes through here: the bytes land in a temporary file beside
// the target, which replaces the target only once all of them are written, so a failed save
// leaves the old file whole.
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// Throws IoError naming the file and the reason; the old file, if any, is then untouched.
void writeFileSafely(const std::filesystem::path& path, std::string_view bytes);

}  // namespace files
