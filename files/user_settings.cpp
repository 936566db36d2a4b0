/*
 * Reads and edits single values in INI text, and applies that to a file. Both directions split the
 * text with linesOf and recognise lines with sectionOf and keyOf, so a key that withIniValue
 * writes is found again by iniValue. writeUserSetting makes the folder, takes the lock, rereads
 * the file, edits the text and replaces the file, in that order. Section and key names are
 * compared with case.
 */
#include "files/user_settings.h"

#include <system_error>
#include <vector>

#include "files/io_error.h"
#include "files/safe_write.h"
#include "files/settings_file.h"
#include "files/settings_lock.h"

namespace files {
namespace {

namespace fs = std::filesystem;

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The views point into text, which must outlive them. A final line feed adds no empty line:
// "a\n\nb\n" gives "a", "" and "b". A carriage return stays at the end of its line.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// "[name]" gives name; any other line nothing.
std::optional<std::string_view> sectionOf(std::string_view line) {
  line = trimmed(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return line.substr(1, line.size() - 2);
}

// The key of a "key=value" line; comments (";", "#") and other lines have none.
std::optional<std::string_view> keyOf(std::string_view line) {
  line = trimmed(line);
  const std::size_t equals = line.find('=');
  if (line.empty() || line[0] == ';' || line[0] == '#' || equals == std::string_view::npos) {
    return std::nullopt;
  }
  return trimmed(line.substr(0, equals));
}

std::string readText(const fs::path& file) {
  try {
    // Any IoError becomes empty text, so a reader finds no value and a writer builds a new file
    // from nothing.
    return readWholeFileAt(file, kMaxUserSettingsBytes);
  } catch (const IoError&) {
    return {};
  }
}

}  // namespace

std::optional<std::string> iniValue(std::string_view text, std::string_view section,
                                    std::string_view key) {
  bool inSection = false;
  for (const std::string_view line : linesOf(text)) {
    if (const auto name = sectionOf(line)) {
      // Recomputed at each header, so a section that appears twice is searched in both places, and
      // the first matching key wins.
      inSection = *name == section;
    } else if (inSection && keyOf(line) == key) {
      std::string_view value = trimmed(line.substr(line.find('=') + 1));
      // One outer pair of quotes is removed and the inside is left untouched. The size test keeps
      // a lone quote from counting as both ends.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      return std::string(value);
    }
  }
  return std::nullopt;
}

std::string withIniValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  // A file a Windows editor saved keeps its CR LF line ends.
  const std::string lineEnd = text.find("\r\n") != std::string_view::npos ? "\r" : "";
  const std::string setting = std::string(key) + '=' + std::string(value) + lineEnd;
  std::vector<std::string> lines;
  for (const std::string_view line : linesOf(text)) lines.emplace_back(line);
  std::optional<std::size_t> header;
  bool inSection = false;
  bool done = false;
  for (std::string& line : lines) {
    if (const auto name = sectionOf(line)) {
      inSection = *name == section;
      // The line is a reference into the vector, so the address difference is its index. The
      // vector must not change size inside this loop.
      if (inSection && !header) header = static_cast<std::size_t>(&line - lines.data());
    } else if (inSection && !done && keyOf(line) == key) {
      line = setting;
      done = true;
    }
  }
  // The new key goes right below the section's first header, so it cannot land in a following
  // section: adding y=2 to "[a]", "x=1", "[b]" gives "[a]", "y=2", "x=1", "[b]".
  if (!done && header)
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*header) + 1, setting);
  if (!done && !header) {
    // A blank line sets the new section apart, unless the text is empty or already ends in one.
    if (!lines.empty() && !trimmed(lines.back()).empty()) lines.push_back(lineEnd);
    lines.push_back('[' + std::string(section) + ']' + lineEnd);
    lines.push_back(setting);
  }
  std::string out;
  for (const std::string& line : lines) out += line + '\n';
  return out;
}

std::optional<std::string> readUserSetting(const fs::path& file, std::string_view section,
                                           std::string_view key) {
  return iniValue(readText(file), section, key);
}

bool writeUserSetting(const fs::path& file, std::string_view section, std::string_view key,
                      std::string_view value, std::chrono::milliseconds lockWait) {
  // A bare file name has an empty parent path, which cannot be created or locked, so the current
  // folder stands in.
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return false;
  // Taken before the file is read and held until the function returns, so no other holder of the
  // lock can write between the read and the replacement.
  const SettingsLock lock(folder, lockWait);
  if (!lock.held()) return false;
  try {
    writeFileSafely(file, withIniValue(readText(file), section, key, value));
  } catch (const IoError&) {
    return false;
  }
  return true;
}

}  // namespace files
