// Bytes as a task file, read in a folder that holds one picture of each format.
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/io_error.h"
#include "files/task_library.h"

namespace {

void writePicture(const std::filesystem::path& path, const char* format) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  image.save(QString::fromStdString(path.string()), format);
}

// The pictures a fuzzed task line can name: "$a.bmp", "$a.ico", "$a.jpg".
void prepareFolder() {
  static bool ready = false;
  if (ready) return;
  const auto dir = std::filesystem::temp_directory_path() / ("zolt-fuzz-task-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Задачи");
  writePicture(dir / "Задачи" / "a.bmp", "BMP");
  writePicture(dir / "Задачи" / "a.ico", "ICO");
  writePicture(dir / "Задачи" / "a.jpg", "JPEG");
  std::filesystem::current_path(dir);
  ready = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  prepareFolder();
  try {
    const files::TaskContent task =
        files::parseTask(std::string_view(reinterpret_cast<const char*>(data), size));
    if (task.picture && task.picture->isNull()) __builtin_trap();
  } catch (const files::IoError&) {
  }
  return 0;
}
