/*
 * Runs a project's program against a host and a run state held in one object, then describes the
 * outcome as JSON. The constructor loads the lines and settings, run() executes them, and json()
 * reads what the host, its world and fault_ hold at that moment, so it belongs after run().
 */
#include "tools/headless_run.h"

#include <QString>
#include <cstdio>
#include <filesystem>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/settings_file.h"
#include "lang/cp1251.h"

namespace tools {

files::ProjectFile readProject(const std::string& path) {
  // The file is opened by its real path; the Windows-1251 name goes along beside it.
  const std::string name = lang::utf8ToCp1251(path);
  return files::parseProjectFile(files::readProjectBytes(files::pathFromUtf8(path), name), name);
}

// As "Загрузить" does it: the new-project reset with the file's settings, then its lines.
HeadlessRun::HeadlessRun(const files::ProjectFile& project) {
  interp::loadLines(host_, state_, {project.cellSize, project.workingMode}, project.lines);
}

void HeadlessRun::run() {
  try {
    interp::runProgram(host_, state_);
  } catch (const std::exception& e) {
    fault_ = files::errorBoxText(e.what());
  }
}

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    // Unsigned, because the bytes of Cyrillic letters would be negative in a signed char and pass
    // for control characters; they are copied unchanged.
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string HeadlessRun::json() {
  const field::World& world = host_.world();
  const QPoint pen = world.penPos();
  return "{\"error\": " + jsonString(lang::cp1251ToUtf8(host_.errorLine)) +
         ", \"fault\": " + jsonString(lang::cp1251ToUtf8(fault_)) +
         ", \"x\": " + std::to_string(pen.x()) + ", \"y\": " + std::to_string(pen.y()) +
         ", \"heading\": " + std::to_string(static_cast<unsigned>(world.heading())) +
         ", \"title\": " + jsonString(lang::cp1251ToUtf8(host_.title)) +
         ", \"cell\": " + std::to_string(world.cellSize()) +
         ", \"mode\": " + std::to_string(static_cast<unsigned>(world.workingMode())) + "}";
}

}  // namespace tools
