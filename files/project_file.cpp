#include "files/project_file.h"

#include <algorithm>

#include "field/world.h"
#include "files/int_reader.h"
#include "files/io_error.h"
#include "lang/cp1251.h"

namespace files {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

std::string projectFileBytes(std::uint16_t cellSize, field::WorkingMode workingMode,
                             const field::ProgramText& text) {
  const int count = text.count();
  std::string out = std::to_string(cellSize) + ' ' +
                    std::to_string(static_cast<std::uint16_t>(workingMode)) + ' ' +
                    std::to_string(count - 1);
  out += kLineEnd;
  for (int i = 0; i < count; ++i) {
    out += text.line(i);
    out += kLineEnd;
  }
  return out;
}

std::vector<std::string> splitLines(std::string_view data) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    const std::size_t end = data.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(data.substr(start));
      break;
    }
    lines.emplace_back(data.substr(start, end - start));
    start = end + 1;
    if (data[end] == '\r' && start < data.size() && data[start] == '\n') ++start;
  }
  return lines;
}

ProjectFile parseProjectFile(std::string_view data, const std::string& fileName) {
  IntReader reader(data);
  ProjectFile project;
  project.cellSize = static_cast<std::uint16_t>(reader.readInt());
  project.workingMode = static_cast<field::WorkingMode>(reader.readInt());
  if (!field::isUsableCellSize(project.cellSize)) {
    throw IoError(lang::utf8ToCp1251("Проект \"") + fileName +
                  lang::utf8ToCp1251("\" не загружен: размер ячейки ") +
                  std::to_string(project.cellSize) +
                  lang::utf8ToCp1251(" в его первой строке не подходит, сетку можно нарисовать "
                                     "с ячейками от 1 до ") +
                  std::to_string(field::kMaxCellSize) + lang::utf8ToCp1251(" точек"));
  }
  project.lines = splitLines(data);
  if (!project.lines.empty()) project.lines.erase(project.lines.begin());
  return project;
}

std::string titleFromFileName(std::string_view name) {
  const std::size_t cut = name.find_last_of("\\:/");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  if (name.size() >= 4) name.remove_suffix(4);
  return std::string(name);
}

std::string bareProjectFileName(std::string_view title) {
  return bareFileNameOfTitle(title) + ".zlt";
}

std::string bareFileNameOfTitle(std::string_view title) {
  std::string name(title);
  std::replace_if(
      name.begin(), name.end(),
      [](char c) {
        return c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20;
      },
      '_');
  return name;
}

}  // namespace files
