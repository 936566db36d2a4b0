// Puts outside files through the program's own readers and says what each did:
//   input_check picture FILE...   the task panel's picture loader
//   input_check settings FILE...  the size.ini reader
// One line per file: "shown WxH", "read CELL MODE" or "refused: message". A crash or a
// sanitizer report is the failure this is looking for; refusals are expected.
#include <cstdio>
#include <exception>
#include <string>

#include "files/settings_file.h"
#include "files/task_picture.h"
#include "lang/cp1251.h"

namespace {

std::string check(const std::string& mode, const std::string& file) {
  const std::string name = lang::utf8ToCp1251(file);
  try {
    if (mode == "picture") {
      const QImage image = files::loadTaskPicture(name);
      if (image.isNull()) return "FAULT: an empty picture was reported as shown";
      return "shown " + std::to_string(image.width()) + "x" + std::to_string(image.height());
    }
    const field::Settings v = files::readSettingsFile(name);
    return "read " + std::to_string(v.cellSize) + " " +
           std::to_string(static_cast<unsigned>(v.workingMode));
  } catch (const std::exception& e) {
    const std::string message = lang::cp1251ToUtf8(e.what());
    return message.empty() ? "FAULT: refused without a message" : "refused: " + message;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: input_check picture|settings FILE...\n");
    return 2;
  }
  const std::string mode = argv[1];
  int faults = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string result = check(mode, argv[i]);
    faults += result.rfind("FAULT", 0) == 0 ? 1 : 0;
    std::printf("%s\t%s\n", argv[i], result.c_str());
  }
  return faults == 0 ? 0 : 1;
}
