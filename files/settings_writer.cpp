/*
 * Builds the bytes of size.ini and hands them to writeFileSafely. They take one of two forms: the
 * cell size as typed, or plain decimal. The typed form is first parsed back with IntReader, and
 * the decimal form takes its place when the values differ or cannot be read.
 */
#include "files/settings_writer.h"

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
    // The && fixes the order of the two reads: the cell size is taken before the mode.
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
  // Text that is empty or all blanks must be caught first, as substr would throw out_of_range at
  // npos.
  if (start == std::string::npos || !parseInt32(std::string_view(text).substr(start), value)) {
    throw IoError(lang::utf8ToCp1251("Размер ячейки \"") + text +
                  lang::utf8ToCp1251("\" — не целое число. Введите в поле \"-Размер ячеек:\" "
                                     "целое число, например 25"));
  }
  return value;
}

std::string typedSettingsBytes(const std::string& cellSizeText, field::WorkingMode workingMode) {
  // Cut to 16 bits as the reader cuts it, so the comparison below is between like values: a typed
  // 65561 is accepted as 25.
  const auto cellSize = static_cast<std::uint16_t>(cellSizeFromText(cellSizeText));
  std::string bytes = cellSizeText + ' ' + modeNumber(workingMode);
  if (!readsBackAs(bytes, cellSize, workingMode))
    bytes = numericSettingsBytes(cellSize, workingMode);
  return bytes;
}

void writeSettingsFile(const std::string& bytes, const std::string& cp1251Name) {
  writeFileSafely(fsPath(cp1251Name), bytes);
}

}  // namespace files
