/*
 * Turns a program and its settings into the bytes of a project file and back, and derives titles
 * and file names from each other. On a load, readProjectBytes fetches the raw bytes under the
 * limits and parseProjectFile converts them if needed, checks the header and cuts them into lines.
 * On a save, projectFileBytes builds the whole file in memory and requireLoadable then holds it to
 * the limits and the encoding test a load applies. No state is kept between calls; refusals are
 * IoError with Windows-1251 text.
 */
#include "files/project_file.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "field/world.h"
#include "files/input_file.h"
#include "files/int_reader.h"
#include "files/io_error.h"
#include "lang/cp1251.h"
#include "lang/utf8_text.h"

namespace files {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kReadChunk = std::size_t{64} * 1024;

// Line ends in data from position from on: CR LF, CR and LF each end one line.
std::size_t countLineEnds(std::string_view data, std::size_t from) {
  std::size_t ends = 0;
  // Looking back at data[i - 1] even when i is from lets a caller count chunk by chunk: a CR
  // ending one chunk and the LF opening the next still count as one end.
  for (std::size_t i = from; i < data.size(); ++i) {
    if (data[i] == '\r' || (data[i] == '\n' && (i == 0 || data[i - 1] != '\r'))) ++ends;
  }
  return ends;
}

// The file's lines, header included, as splitLines counts them.
std::size_t countLines(std::string_view data) {
  const std::size_t ends = countLineEnds(data, 0);
  // A last line without a line end counts too: "a\r\nb" has one end but two lines, while "a\r\n"
  // has one of each.
  const bool openLast = !data.empty() && data.back() != '\r' && data.back() != '\n';
  return ends + (openLast ? 1 : 0);
}

// fileName is already Windows-1251, so only the literals are converted; converting the whole sum
// would treat the name as UTF-8.
std::string notLoaded(const std::string& fileName) {
  return lang::utf8ToCp1251("Проект \"") + fileName + lang::utf8ToCp1251("\" не загружен: ");
}

std::string notSaved(const std::string& fileName) {
  return lang::utf8ToCp1251("Проект \"") + fileName + lang::utf8ToCp1251("\" не сохранён: ");
}

IoError tooManyLines(const std::string& fileName, const ProjectLimits& limits) {
  return IoError(notLoaded(fileName) + lang::utf8ToCp1251("в нём больше ") +
                 std::to_string(limits.maxProgramLines) +
                 lang::utf8ToCp1251(" строк программы, а столько строк проект вместить не может"));
}

IoError tooManyBytes(const std::string& fileName, const ProjectLimits& limits) {
  return IoError(notLoaded(fileName) + lang::utf8ToCp1251("файл больше ") +
                 std::to_string(limits.maxBytes) +
                 lang::utf8ToCp1251(" байт, а столько проект вместить не может"));
}

std::string codePoint(char32_t cp) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  // Starts at the highest digit wanted: four digits up to U+FFFF, six above, so 0x416 gives
  // "U+0416" and 0x1F600 gives "U+01F600".
  for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
    digits += kHex[(cp >> shift) & 0xF];
  return "U+" + digits;
}

}  // namespace

std::string cp1251TextOf(std::string_view data, const std::string& refusal) {
  if (!lang::isPlainUtf8(data)) return std::string(data);
  lang::Cp1251Conversion converted = lang::utf8ToCp1251Exactly(data);
  if (!converted.missing) return std::move(converted.text);
  const std::string line = std::to_string(converted.line);
  // Malformed bytes are reported first, since there is no real character to show for them; only
  // the other case prints the code point.
  if (converted.malformed) {
    throw IoError(refusal +
                  lang::utf8ToCp1251("файл начинается с метки кодировки UTF-8, но в его "
                                     "строке ") +
                  line + lang::utf8ToCp1251(" есть байты, которые в UTF-8 ничего не значат"));
  }
  throw IoError(refusal + lang::utf8ToCp1251("файл записан в кодировке UTF-8, и в его строке ") +
                line + lang::utf8ToCp1251(" есть знак ") + codePoint(*converted.missing) +
                lang::utf8ToCp1251(", которого нет в кодировке Windows-1251: уберите или "
                                   "замените его"));
}

std::string cp1251TextOfFile(std::string_view data, const std::string& fileName) {
  return cp1251TextOf(
      data, lang::utf8ToCp1251("Файл \"") + fileName + lang::utf8ToCp1251("\" не прочитан: "));
}

// Three lines with cell size 20 and mode 1 start with "20 1 2": the third number is the index of
// the last line, not the count. parseProjectFile does not read it back.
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
    // CR LF is stepped over as a pair, or its LF would yield an extra empty line. "a\r\n\r\nb"
    // gives "a", "" and "b".
    if (data[end] == '\r' && start < data.size() && data[start] == '\n') ++start;
  }
  return lines;
}

ProjectFile parseProjectFile(std::string_view data, const std::string& fileName,
                             const ProjectLimits& limits) {
  // The limit applies to the bytes as stored, before any conversion, and so matches the check in
  // readProjectBytes.
  if (data.size() > limits.maxBytes) throw tooManyBytes(fileName, limits);
  // Converted only when it is UTF-8: the program's own files are read in place.
  std::string converted;
  if (lang::isPlainUtf8(data)) {
    converted = cp1251TextOf(data, notLoaded(fileName));
    // data now views converted, which therefore has to outlive every later use of data, down to
    // splitLines.
    data = converted;
  }
  IntReader reader(data);
  ProjectFile project;
  try {
    project.cellSize = static_cast<std::uint16_t>(reader.readInt());
    project.workingMode = static_cast<field::WorkingMode>(reader.readInt());
  } catch (const IoError& e) {
    throw IoError(notLoaded(fileName) +
                  lang::utf8ToCp1251("первая строка не начинается с двух чисел (размер ячейки и "
                                     "режим работы): ") +
                  e.what());
  }
  if (!field::isUsableCellSize(project.cellSize)) {
    throw IoError(notLoaded(fileName) + lang::utf8ToCp1251("размер ячейки ") +
                  std::to_string(project.cellSize) +
                  lang::utf8ToCp1251(" в его первой строке не подходит, сетку можно нарисовать "
                                     "с ячейками от 1 до ") +
                  std::to_string(field::kMaxCellSize) + lang::utf8ToCp1251(" точек"));
  }
  // The extra one is the header line. Counting first refuses an oversized file before a string is
  // made for each of its lines.
  if (countLines(data) > limits.maxProgramLines + 1) throw tooManyLines(fileName, limits);
  project.lines = splitLines(data);
  // The header goes as a whole, with whatever follows its two numbers.
  if (!project.lines.empty()) project.lines.erase(project.lines.begin());
  return project;
}

void requireLoadable(std::string_view data, const std::string& fileName,
                     const ProjectLimits& limits) {
  const std::size_t lines = countLines(data);
  // Past this test lines is at least 2, so lines - 1, the count without the header, cannot wrap
  // below zero.
  if (lines > limits.maxProgramLines + 1) {
    throw IoError(notSaved(fileName) + lang::utf8ToCp1251("в программе ") +
                  std::to_string(lines - 1) +
                  lang::utf8ToCp1251(" строк, а загрузить можно проект не больше чем из ") +
                  std::to_string(limits.maxProgramLines) + lang::utf8ToCp1251(" строк"));
  }
  if (data.size() > limits.maxBytes) {
    throw IoError(notSaved(fileName) + lang::utf8ToCp1251("файл занял бы ") +
                  std::to_string(data.size()) +
                  lang::utf8ToCp1251(" байт, а загрузить можно проект не больше ") +
                  std::to_string(limits.maxBytes) + lang::utf8ToCp1251(" байт"));
  }
  // parseProjectFile makes the same test and would convert these bytes, changing the text.
  if (lang::isPlainUtf8(data)) {
    throw IoError(notSaved(fileName) +
                  lang::utf8ToCp1251("в кодировке Windows-1251 его текст читался бы как текст в "
                                     "кодировке UTF-8, и загрузился бы другим: добавьте в "
                                     "программу хотя бы одну строчную русскую букву"));
  }
}

std::string readProjectBytes(const std::filesystem::path& path, const std::string& fileName,
                             const ProjectLimits& limits) {
  const auto cannotOpen = [&](const IoError& e) {
    return IoError(lang::utf8ToCp1251("Не удалось открыть проект \"") + fileName +
                   "\": " + e.what());
  };
  // Optional, so that the try block covers only the opening: the limit errors below are IoError
  // too and must not be wrapped by cannotOpen.
  std::optional<InputFile> file;
  try {
    file.emplace(path);
  } catch (const IoError& e) {
    throw cannotOpen(e);
  }
  if (file->size() > limits.maxBytes) throw tooManyBytes(fileName, limits);
  std::string data;
  std::size_t ends = 0;
  // A file of line breaks alone is stopped as soon as it has too many of them.
  while (data.size() <= limits.maxBytes) {
    const std::size_t from = data.size();
    try {
      if (file->readMore(data, kReadChunk) == 0) break;
    } catch (const IoError& e) {
      throw cannotOpen(e);
    }
    ends += countLineEnds(data, from);
    // Only finished lines are counted here; an unfinished last line that goes one over is left to
    // parseProjectFile.
    if (ends > limits.maxProgramLines + 1) throw tooManyLines(fileName, limits);
  }
  // The size asked before reading may be out of date if the file grew meanwhile, so the bytes
  // actually read are checked again.
  if (data.size() > limits.maxBytes) throw tooManyBytes(fileName, limits);
  return data;
}

std::string titleFromFileName(std::string_view name) {
  const std::size_t cut = name.find_last_of("\\:/");
  if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
  // The four characters go whatever they are, with no search for a dot: "C:\work\task.zlt" gives
  // "task", "abc" stays, and ".zlt" gives an empty title.
  if (name.size() >= 4) name.remove_suffix(4);
  return std::string(name);
}

std::string bareProjectFileName(std::string_view title) {
  // The added extension is exactly the four characters titleFromFileName cuts, so a title with
  // nothing to replace comes back unchanged.
  return bareFileNameOfTitle(title) + ".zlt";
}

std::string bareFileNameOfTitle(std::string_view title) {
  std::string name(title);
  std::replace_if(
      name.begin(), name.end(),
      [](char c) {
        // Without the cast, Cyrillic letters, which are bytes from 0x80 up, would be negative
        // where char is signed and would turn into "_" as control characters.
        return c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20;
      },
      '_');
  return name;
}

std::filesystem::path withProjectExtension(const std::filesystem::path& chosen) {
  const std::filesystem::path name = chosen.filename();
  // These name a folder or nothing, so there is no file name to extend.
  if (name.empty() || name == "." || name == "..") return chosen;
  const std::filesystem::path extension = name.extension();
  if (!extension.empty() && extension != ".") return chosen;
  std::filesystem::path named = chosen;
  // += appends to the name itself, where /= would add a folder level. A name that ends in a dot
  // already has it and gets only "zlt".
  named += extension.empty() ? ".zlt" : "zlt";
  return named;
}

}  // namespace files
