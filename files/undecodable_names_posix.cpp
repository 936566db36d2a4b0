/*
 * Scans one folder, without entering its subfolders, and collects the names that fail the UTF-8
 * check and carry the wanted extension, sorted.
 */
#include <algorithm>
#include <cctype>
#include <system_error>

#include "files/undecodable_names.h"
#include "lang/utf8_text.h"

namespace files {
namespace {

bool endsWithIgnoringCase(const std::string& name, const std::string& end) {
  if (name.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      // tolower takes no negative values, so a Windows-1251 byte above 0x7F passes
                      // through unsigned char first.
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

std::vector<std::string> undecodableNames(const std::filesystem::path& folder,
                                          const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened ends the loop at once; an error midway keeps the names found so
  // far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string bytes = it->path().filename().native();
    if (lang::isWellFormedUtf8(bytes) || !endsWithIgnoringCase(bytes, extension)) continue;
    names.push_back(bytes);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace files
