// Bytes as a project file: parsing fails only with IoError, accepts only a usable cell size,
// and what it accepts is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "field/program_text.h"
#include "field/world.h"
#include "files/io_error.h"
#include "files/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const files::ProjectFile p = files::parseProjectFile(bytes, "fuzz.zlt");
    if (!field::isUsableCellSize(p.cellSize)) __builtin_trap();
    const field::VectorText text(p.lines);
    const files::ProjectFile again =
        files::parseProjectFile(files::projectFileBytes(p.cellSize, p.workingMode, text), "again");
    if (again.cellSize != p.cellSize || again.workingMode != p.workingMode ||
        again.lines != p.lines) {
      __builtin_trap();
    }
  } catch (const files::IoError&) {
  }
  return 0;
}
