#pragma once
// Names the program builds itself ("Задачи\Zadacha7.zl") are Windows-1251 with "\" as the
// folder separator; the file system wants its own encoding and separator.
#include <filesystem>
#include <string>

namespace files {

std::filesystem::path fsPath(const std::string& cp1251Name);

}  // namespace files
