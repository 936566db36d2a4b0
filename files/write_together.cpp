#include "files/write_together.h"

#include <optional>
#include <system_error>

#include "files/io_error.h"
#include "files/safe_write.h"
#include "files/settings_file.h"

namespace files {
namespace {

// What a path held before the group was written: nothing for a file that was not there.
std::optional<std::string> oldBytes(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) return std::nullopt;
  return readWholeFileAt(path);
}

void putBack(const std::filesystem::path& path, const std::optional<std::string>& old) {
  try {
    if (old) {
      writeFileSafely(path, *old);
    } else {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } catch (const IoError&) {
    // The first failure is the one reported; this file keeps its new bytes.
  }
}

}  // namespace

void writeFilesTogether(const std::vector<FileBytes>& group) {
  // Read first, so that a file which cannot even be read stops the group before any write.
  std::vector<std::optional<std::string>> old;
  old.reserve(group.size());
  for (const FileBytes& f : group) old.push_back(oldBytes(f.path));
  for (std::size_t i = 0; i < group.size(); ++i) {
    try {
      writeFileSafely(group[i].path, group[i].bytes);
    } catch (const IoError&) {
      for (std::size_t j = i; j-- > 0;) putBack(group[j].path, old[j]);
      throw;
    }
  }
}

}  // namespace files
