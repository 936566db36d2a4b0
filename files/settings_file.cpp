#include "files/settings_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "files/fs_path.h"
#include "files/int_reader.h"
#include "files/io_error.h"

namespace files {

std::string readWholeFile(const std::string& cp1251Name) {
  return readWholeFileAt(fsPath(cp1251Name));
}

std::string readWholeFileAt(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw IoError(openErrorMessage(EISDIR));
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoError(openErrorMessage(errno != 0 ? errno : ENOENT));
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw IoError(openErrorMessage(EIO));
  return data;
}

field::Settings readSettingsFile(const std::string& cp1251Name) {
  const std::string data = readWholeFile(cp1251Name);
  IntReader reader(data);
  field::Settings v;
  v.cellSize = static_cast<std::uint16_t>(reader.readInt());
  v.workingMode = static_cast<field::WorkingMode>(reader.readInt());
  return v;
}

}  // namespace files
