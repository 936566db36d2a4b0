#pragma once
// Names Windows cannot give a file, or gives another meaning: a device (CON, NUL, COM1 and the
// rest, with any extension), a part ending in a dot or a space (Windows drops them, so the file
// would be another's), a colon outside the drive (an alternate data stream), and characters no
// Windows name holds. Plain text rules, so they are tested on every platform; the Windows
// reader and writer refuse such a name before the file system is asked.
#include <filesystem>
#include <optional>
#include <string>

namespace files {

// Why Windows cannot use this path for a file, a Windows-1251 clause to follow the file's
// name; nothing when it can.
std::optional<std::string> windowsNameProblem(const std::filesystem::path& path);

#ifdef _WIN32
// The path as the wide Windows calls take it: absolute, and with the "\\?\" prefix when it is
// longer than the old 260-character limit, which those calls then lift (up to 32,767).
std::wstring longPathForm(const std::filesystem::path& path);
#endif

}  // namespace files
