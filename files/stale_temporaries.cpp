/*
 * Walks one folder without descending and deletes the entries whose name, type and age all mark
 * them as leftovers. The cheap name test comes first, so other files are not even asked for their
 * type or time.
 */
#include "files/stale_temporaries.h"

#include <string>
#include <system_error>

namespace files {
namespace {

namespace fs = std::filesystem;

constexpr std::u8string_view kPrefix = u8".zolt-";
constexpr std::size_t kRandomLetters = 6;

bool isLetterOrDigit(char8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool isTemporaryName(const fs::path& name) {
  // As UTF-8 bytes: on Windows a narrow string() of a Cyrillic name may not convert at all.
  const std::u8string text = name.filename().u8string();
  // Six bytes of prefix and six of letters make 12: ".zolt-a1B2c3" passes, ".zolt-a1B2c3.bak" does
  // not.
  if (text.size() != kPrefix.size() + kRandomLetters || !text.starts_with(kPrefix)) return false;
  for (std::size_t i = kPrefix.size(); i < text.size(); ++i) {
    if (!isLetterOrDigit(text[i])) return false;
  }
  return true;
}

std::size_t removeStaleTemporaries(const fs::path& folder, std::chrono::hours maxAge) {
  std::size_t removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!isTemporaryName(it->path())) continue;
    // Kept apart from ec, which ends the loop: trouble with one file skips that file and the walk
    // goes on.
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || it->is_symlink(fileError)) continue;
    const fs::file_time_type written = it->last_write_time(fileError);
    if (fileError || now - written < maxAge) continue;
    if (fs::remove(it->path(), fileError)) ++removed;
  }
  return removed;
}

}  // namespace files
