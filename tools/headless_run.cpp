#include "tools/headless_run.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "field/marker.h"
#include "files/int_reader.h"
#include "files/io_error.h"
#include "lang/cp1251.h"

namespace tools {

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

Project parseProject(std::string_view data) {
  Project project;
  files::IntReader header(data);
  project.cellSize = static_cast<std::uint16_t>(header.readInt());
  project.workMode = static_cast<std::uint16_t>(header.readInt());
  // The header may spread over several lines; only the first is removed all the same.
  project.lines = splitLines(data);
  if (!project.lines.empty()) project.lines.erase(project.lines.begin());
  return project;
}

Project readProject(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw files::IoError(files::openErrorMessage(EISDIR));
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw files::IoError(files::openErrorMessage(errno != 0 ? errno : ENOENT));
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw files::IoError(files::openErrorMessage(EIO));
  return parseProject(data);
}

HeadlessRun::HeadlessRun(const Project& project) : host_(project.lines) {
  field::requireUsableCellSize(project.cellSize);
  field::World& world = host_.world();
  world.CellSize = project.cellSize;
  world.WorkMode = project.workMode;
}

void HeadlessRun::run() {
  try {
    interp::Button4Click(host_, state_);
  } catch (const std::exception& e) {
    fault_ = e.what();
    if (fault_.empty() || fault_.back() != '.') fault_ += '.';
  }
}

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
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
         ", \"heading\": " + std::to_string(world.Heading) +
         ", \"title\": " + jsonString(lang::cp1251ToUtf8(host_.title)) +
         ", \"cell\": " + std::to_string(world.CellSize) +
         ", \"mode\": " + std::to_string(world.WorkMode) + "}";
}

bool saveFieldPng(interp::HeadlessHost& host, const std::string& path, bool withMarker) {
  const field::World& world = host.world();
  QImage image = world.canvas().image().copy();
  if (withMarker) {
    const QPoint pen = world.penPos();
    if (const auto polygon = field::markerPolygon(world.CellSize, pen.x(), pen.y(), world.Heading)) {
      QPainter painter(&image);
      field::paintMarker(painter, *polygon);
    }
  }
  return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace tools
