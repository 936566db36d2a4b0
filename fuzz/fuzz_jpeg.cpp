// Bytes as a JPEG picture: libjpeg's errors come back as IoError, never as an exit, and no
// picture beyond the size bounds is ever made.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/io_error.h"
#include "files/task_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const QImage image =
        files::decodeJpeg(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jpg");
    if (image.isNull() || image.width() > files::kMaxPictureSide ||
        image.height() > files::kMaxPictureSide) {
      __builtin_trap();
    }
  } catch (const files::IoError&) {
  }
  return 0;
}
