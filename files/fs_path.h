#pragma once
// Names the program builds itself ("Задачи\Zadacha7.zl") are Windows-1251 with "\" as the
// folder separator; the file system wants its own encoding and separator. Every other name
// crosses into a path from UTF-8 through pathFromUtf8, never through a narrow std::string,
// which Windows would read in the ANSI code page (where Cyrillic names break).
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

std::filesystem::path fsPath(const std::string& cp1251Name);

// A path from UTF-8 text (a command-line argument, a name typed in), on every platform.
std::filesystem::path pathFromUtf8(std::string_view utf8);

// The path as UTF-8 text, for messages and for JSON; the platform's separator stays.
std::string utf8Of(const std::filesystem::path& path);

}  // namespace files
