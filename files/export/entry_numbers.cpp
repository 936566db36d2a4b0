/*
 * Walks the lines once with a running count: entry, blank, entry gives 1, 0, 2, index for index.
 */
#include "files/export/entry_numbers.h"

#include "lang/entry_lines.h"

namespace files {

std::vector<int> entryNumbers(const std::vector<std::string>& editorLines) {
  std::vector<int> numbers;
  numbers.reserve(editorLines.size());
  int entries = 0;
  for (const std::string& line : editorLines) {
    numbers.push_back(lang::makesEntry(line) ? ++entries : 0);
  }
  return numbers;
}

}  // namespace files
