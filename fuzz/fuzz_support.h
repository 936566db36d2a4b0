#pragma once
// Shared by the fuzz targets: a contract check that stops the fuzzer, and the split of raw
// bytes into editor lines.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_support {

inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

// Editor lines end at LF, CR or CR LF, as they do in a loaded project file.
inline std::vector<std::string> editorLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      lines.back() += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.emplace_back();
  }
  return lines;
}

}  // namespace fuzz_support
