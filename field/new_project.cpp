/*
 * Converts the starting program and title to Windows-1251 on the first call; later calls return
 * references to the same function-local statics.
 */
#include "field/new_project.h"

#include "lang/cp1251.h"

namespace field {

const std::vector<std::string>& startProgram() {
  static const std::vector<std::string> lines = {lang::utf8ToCp1251("программа 123"),
                                                 lang::utf8ToCp1251("начало"),
                                                 lang::utf8ToCp1251("конец")};
  return lines;
}

const std::string& newProjectTitle() {
  static const std::string title = lang::utf8ToCp1251("Новый проект");
  return title;
}

}  // namespace field
