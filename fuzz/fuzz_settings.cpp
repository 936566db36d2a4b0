// Bytes as size.ini and as the typed cell size: the reader never fails but with IoError, and
// whatever "Принять" would write reads back as the values it accepted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/int_reader.h"
#include "files/io_error.h"
#include "files/settings_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    files::IntReader reader(text);
    reader.readInt();
    reader.readInt();
  } catch (const files::IoError&) {
  }
  try {
    const auto cellSize = static_cast<std::uint16_t>(files::cellSizeFromText(text));
    const std::uint16_t mode = size % 2 ? 1 : 2;
    const std::string written =
        files::typedSettingsBytes(text, static_cast<field::WorkingMode>(mode));
    files::IntReader back(written);
    if (static_cast<std::uint16_t>(back.readInt()) != cellSize ||
        static_cast<std::uint16_t>(back.readInt()) != mode) {
      __builtin_trap();
    }
  } catch (const files::IoError&) {
  }
  return 0;
}
