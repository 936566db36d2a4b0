#pragma once
// What every new project starts with, in Windows-1251. The window, zolt-run and the save
// command all read these, so that "Сохранить" can tell a project that was never named.
#include <string>
#include <vector>

namespace field {

// The program text a new project puts in the editor.
const std::vector<std::string>& startProgram();

// The title a project has until a program header or a file name gives it another.
const std::string& newProjectTitle();

}  // namespace field
