#pragma once
// Files that only make sense together (a task file, its picture and its reference) are
// replaced as a group: each one safely, in order, and when one fails the ones already
// replaced get their old bytes back, so the old group stays whole.
#include <filesystem>
#include <string>
#include <vector>

namespace files {

struct FileBytes {
  std::filesystem::path path;
  std::string bytes;
};

// Throws the IoError of the first write that failed, after putting the earlier files back:
// a file that was there gets its old bytes again, a new one is removed.
void writeFilesTogether(const std::vector<FileBytes>& group);

}  // namespace files
