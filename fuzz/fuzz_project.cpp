// Bytes as a project file: parsing fails only with IoError, accepts only a usable cell size
// within the limits, and what it accepts is written back and read again unchanged. Read from a
// file, the bytes come back whole or are refused only where parsing them would refuse them.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "field/program_text.h"
#include "field/world.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "fuzz_support.h"
#include "lang/utf8_text.h"

namespace {

// Small limits, so that short inputs reach every refusal.
constexpr files::ProjectLimits kSmall{8, 256};

std::optional<files::ProjectFile> parsed(const std::string& bytes,
                                         const files::ProjectLimits& limits) {
  try {
    return files::parseProjectFile(bytes, "fuzz.zlt", limits);
  } catch (const files::IoError&) {
    return std::nullopt;
  }
}

const std::filesystem::path& scratchFile() {
  static const std::filesystem::path path = [] {
    std::string name = (std::filesystem::temp_directory_path() / "zolt-fuzz-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    fuzz_support::require(fd >= 0);
    ::close(fd);
    return std::filesystem::path(name);
  }();
  return path;
}

void checkRoundTrip(const files::ProjectFile& p) {
  fuzz_support::require(field::isUsableCellSize(p.cellSize));
  const field::VectorText text(p.lines);
  const std::string written = files::projectFileBytes(p.cellSize, p.workingMode, text);
  // A save refuses what would read back as UTF-8 (requireLoadable), so it never comes back.
  if (lang::isPlainUtf8(written)) return;
  const files::ProjectFile again = files::parseProjectFile(written, "again");
  fuzz_support::require(again.cellSize == p.cellSize && again.workingMode == p.workingMode &&
                        again.lines == p.lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto full = parsed(bytes, {});
  if (full) checkRoundTrip(*full);
  const auto small = parsed(bytes, kSmall);
  if (small) {
    fuzz_support::require(small->lines.size() <= kSmall.maxProgramLines);
    fuzz_support::require(bytes.size() <= kSmall.maxBytes);
    fuzz_support::require(full && full->lines == small->lines);
  }

  std::ofstream(scratchFile(), std::ios::binary | std::ios::trunc) << bytes;
  try {
    fuzz_support::require(files::readProjectBytes(scratchFile(), "fuzz.zlt", kSmall) == bytes);
  } catch (const files::IoError&) {
    fuzz_support::require(!small);
  }
  return 0;
}
