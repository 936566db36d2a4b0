#pragma once
// A file name for a C library that opens files with fopen(): the system's narrow form, which
// on Windows is the ANSI code page (Windows-1251 on a Russian system), not UTF-8.
#include <filesystem>
#include <optional>
#include <string>

namespace check {

// Nothing when the name has no narrow form that reaches the same file. On Windows, a name the
// ANSI code page cannot hold is given by its short (8.3) form, where the volume keeps one; the
// file must then exist already.
std::optional<std::string> narrowPathOf(const std::filesystem::path& path);

}  // namespace check
