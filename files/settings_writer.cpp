/*
 * Turns a cell size and a mode into the text "size mode" and hands it to the safe writer. Typed
 * text is parsed first, then the finished bytes are read back with IntReader, and the typing is
 * kept only if both values return unchanged. Building the bytes and writing them are separate
 * steps, so text that is no integer throws before a file is touched.
 */
#include "files/settings_writer.h"

#include <filesystem>
#include <system_error>

#include "files/fs_path.h"
#include "files/int_reader.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "lang/cp1251.h"

namespace files {
namespace {

bool readsBackAs(const std::string& bytes, std::uint16_t cellSize, field::WorkingMode workingMode) {
  try {
    IntReader reader(bytes);
    return static_cast<std::uint16_t>(reader.readInt()) == cellSize &&
           static_cast<field::WorkingMode>(reader.readInt()) == workingMode;
  } catch (const IoError&) {
    return false;
  }
}

std::string modeNumber(field::WorkingMode workingMode) {
  return std::to_string(static_cast<std::uint16_t>(workingMode));
}

}  // namespace

std::string numericSettingsBytes(std::uint16_t cellSize, field::WorkingMode workingMode) {
  return std::to_string(cellSize) + ' ' + modeNumber(workingMode);
}

std::int32_t cellSizeFromText(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t");
  std::int32_t value = 0;
  if (start == std::string::npos || !parseInt32(std::string_view(text).substr(start), value)) {
    throw IoError(lang::utf8ToCp1251("Размер ячейки \"") + text +
                  lang::utf8ToCp1251("\" — не целое число. Введите в поле \"-Размер ячеек:\" "
                                     "целое число, например 25"));
  }
  return value;
}

std::string typedSettingsBytes(const std::string& cellSizeText, field::WorkingMode workingMode) {
  // Keeps the low 16 bits: 65561 becomes 25 and -1 becomes 65535. readsBackAs narrows what it
  // reads in the same way, so such text can still be kept as typed.
  const auto cellSize = static_cast<std::uint16_t>(cellSizeFromText(cellSizeText));
  std::string bytes = cellSizeText + ' ' + modeNumber(workingMode);
  if (!readsBackAs(bytes, cellSize, workingMode))
    bytes = numericSettingsBytes(cellSize, workingMode);
  return bytes;
}

void writeSettingsFile(const std::string& bytes, const std::string& cp1251Name) {
  writeFileSafely(fsPath(cp1251Name), bytes);
}

void replaceSettingsFile(const std::string& bytes, const std::string& cp1251Name) {
  const std::filesystem::path path = fsPath(cp1251Name);
  std::error_code ec;
  // symlink_status does not follow a link, so a link to a pipe counts as a link and is not removed
  // here.
  const std::filesystem::file_type type = std::filesystem::symlink_status(path, ec).type();
  if (!ec &&
      (type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::socket ||
       (type == std::filesystem::file_type::directory && std::filesystem::is_empty(path, ec) &&
        !ec))) {
    std::filesystem::remove(path, ec);
  }
  writeFileSafely(path, bytes);
}

}  // namespace files
