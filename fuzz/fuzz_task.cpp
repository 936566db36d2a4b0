// Bytes as a task file, read in a folder that holds one picture of each format.
#include <stdlib.h>

#include <QBuffer>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "files/io_error.h"
#include "files/task_library.h"

namespace {

void writePicture(const std::filesystem::path& path, const char* format) {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  image.save(QString::fromStdString(path.string()), format);
}

// The pictures a fuzzed task line can name: "$a.bmp", "$a.ico", "$a.jpg". mkdtemp gives each
// fuzzer process a folder no other run can share; it goes when the fuzzer exits normally.
class PictureFolder {
 public:
  PictureFolder() : saved_(std::filesystem::current_path()) {
    std::string name = (std::filesystem::temp_directory_path() / "zolt-fuzz-task-XXXXXX").string();
    if (!::mkdtemp(name.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    path_ = name;
    std::filesystem::create_directories(path_ / "Задачи");
    writePicture(path_ / "Задачи" / "a.bmp", "BMP");
    writePicture(path_ / "Задачи" / "a.ico", "ICO");
    writePicture(path_ / "Задачи" / "a.jpg", "JPEG");
    std::filesystem::current_path(path_);
  }
  ~PictureFolder() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;

 private:
  std::filesystem::path saved_;
  std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const PictureFolder folder;
  try {
    const files::TaskContent task =
        files::parseTask(std::string_view(reinterpret_cast<const char*>(data), size));
    if (task.picture && task.picture->isNull()) __builtin_trap();
  } catch (const files::IoError&) {
  }
  return 0;
}
