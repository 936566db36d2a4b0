#pragma once
// The numbers the pupil sees beside the program: every editor line that is not empty once
// normalized is an entry of the line list, and error messages count entries, not editor lines.
#include <string>
#include <vector>

namespace files {

// One number per editor line (Windows-1251): the entry's index + 1, or 0 for a line that
// makes no entry.
std::vector<int> entryNumbers(const std::vector<std::string>& editorLines);

}  // namespace files
