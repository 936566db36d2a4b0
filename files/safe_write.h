#pragma once
// Every file the program writes goes through here: the bytes land in a temporary file beside
// the target, which replaces the target only once all of them are written, so a failed save
// leaves the old file whole. The save behaves otherwise as creating or truncating the file
// would: links are followed, a file that may not be written is refused, and the replaced file
// keeps its mode, its extended attributes and ACL and, where the process may set it, its
// owner. A file with hard links, or whose attributes cannot all be given to a new file, is
// written in place, so that every name keeps showing it.
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// Throws IoError naming the file and the reason; the old file, if any, is then untouched.
// Where the folder takes no new file but the file itself may be written (and for hard links
// and attributes, above), the bytes are written into the file in place; if that write fails, the
// old bytes are put back, and the message says when even that failed.
void writeFileSafely(const std::filesystem::path& path, std::string_view bytes);

// Throws the IoError writeFileSafely would throw before it writes anything, for a file that
// is there and may not be written (read-only, no right, not a regular file); nothing happens
// to the file. A missing file passes: the save would create it.
void requireWritable(const std::filesystem::path& path);

}  // namespace files
