// Bytes as a bitmap or an icon (the first byte chooses): Qt's readers, forced to the format,
// fail only with IoError and never make a picture beyond the size bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/io_error.h"
#include "files/task_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* format = data[0] % 2 ? "ico" : "bmp";
  try {
    const QImage image = files::decodeWithQt(
        std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), format, "fuzz");
    if (image.isNull() || image.width() > files::kMaxPictureSide ||
        image.height() > files::kMaxPictureSide) {
      __builtin_trap();
    }
  } catch (const files::IoError&) {
  }
  return 0;
}
