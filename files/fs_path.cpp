/*
 * Converts names between Windows-1251, UTF-8 and std::filesystem::path. Text crosses as
 * std::u8string, so the platform's narrow encoding plays no part; fsPath turns "\" into "/" before
 * it calls pathFromUtf8.
 */
#include "files/fs_path.h"

#include <algorithm>

#include "lang/cp1251.h"

namespace files {

std::filesystem::path fsPath(const std::string& cp1251Name) {
  std::string utf8 = lang::cp1251ToUtf8(cp1251Name);
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return pathFromUtf8(utf8).make_preferred();
}

std::filesystem::path pathFromUtf8(std::string_view utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

}  // namespace files
