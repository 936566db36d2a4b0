// Bytes as size.ini and as the typed cell size: the reader never fails but with IoError;
// values read from a prefix of a longer file are the values the whole file holds; and whatever
// "Принять" would write reads back as the values it accepted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/int_reader.h"
#include "files/io_error.h"
#include "files/settings_file.h"
#include "files/settings_writer.h"
#include "fuzz_support.h"

namespace {

// The prefix read, and whatever the file holds after it.
void checkPrefix(const std::string& prefix) {
  field::Settings fromPrefix;
  try {
    fromPrefix = files::parseSettings(prefix, true);
  } catch (const files::IoError&) {
    return;
  }
  for (const char* rest : {"7", "x", " ", "\x1a", "$"}) {
    const std::string file = prefix + rest;
    files::IntReader whole(file);
    fuzz_support::require(static_cast<std::uint16_t>(whole.readInt()) == fromPrefix.cellSize);
    fuzz_support::require(static_cast<field::WorkingMode>(whole.readInt()) ==
                          fromPrefix.workingMode);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    files::IntReader reader(text);
    reader.readInt();
    reader.readInt();
  } catch (const files::IoError&) {
  }
  checkPrefix(text);
  try {
    const auto cellSize = static_cast<std::uint16_t>(files::cellSizeFromText(text));
    const std::uint16_t mode = size % 2 ? 1 : 2;
    const std::string written =
        files::typedSettingsBytes(text, static_cast<field::WorkingMode>(mode));
    files::IntReader back(written);
    fuzz_support::require(static_cast<std::uint16_t>(back.readInt()) == cellSize &&
                          static_cast<std::uint16_t>(back.readInt()) == mode);
  } catch (const files::IoError&) {
  }
  return 0;
}
