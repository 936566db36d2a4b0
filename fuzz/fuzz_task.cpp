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
#include "fuzz_support.h"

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

// The task's text, or the message of its failure.
std::string outcome(std::string_view bytes) {
  try {
    const files::TaskContent task = files::parseTask(bytes);
    fuzz_support::require(!task.picture || !task.picture->isNull());
    return "text " + task.text + (task.picture ? " with a picture" : "");
  } catch (const files::IoError& e) {
    return std::string("refused ") + e.what();
  }
}

}  // namespace

// The reader stops where taskLinesLength says the shown lines end: what it shows from there
// is what the whole file shows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const PictureFolder folder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string whole = outcome(bytes);
  if (const auto length = files::taskLinesLength(bytes)) {
    fuzz_support::require(*length <= size && bytes[*length - 1] == '\n');
    fuzz_support::require(outcome(bytes.substr(0, *length)) == whole);
  } else {
    // More bytes are wanted only while a line the panel shows has no end yet, or the data
    // ends where a continuation of the text may begin: ending those lines ends the wait.
    fuzz_support::require(files::taskLinesLength(std::string(bytes) + "\n\n\n").has_value());
  }
  return 0;
}
