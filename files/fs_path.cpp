/*
 * Turns a Windows-1251 name with backslashes into a UTF-8 path with forward slashes, by plain
 * replacement.
 */
#include "files/fs_path.h"

#include <algorithm>

#include "lang/cp1251.h"

namespace files {

std::filesystem::path fsPath(const std::string& cp1251Name) {
  std::string utf8 = lang::cp1251ToUtf8(cp1251Name);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return std::filesystem::path(utf8);
}

}  // namespace files
