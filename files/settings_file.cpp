#include "files/settings_file.h"

#include "files/fs_path.h"
#include "files/input_file.h"
#include "files/int_reader.h"
#include "files/io_error.h"
#include "lang/cp1251.h"

namespace files {

std::string readWholeFile(const std::string& cp1251Name) {
  return readWholeFileAt(fsPath(cp1251Name));
}

std::string readWholeFileAt(const std::filesystem::path& path, std::uint64_t maxBytes) {
  InputFile file(path);
  const auto tooLarge = [maxBytes] {
    return IoError(lang::utf8ToCp1251("файл больше ") + std::to_string(maxBytes) +
                   lang::utf8ToCp1251(" байт"));
  };
  // This comes before the reserve below, so the reported size cannot make it ask for more than
  // maxBytes.
  if (file.size() > maxBytes) throw tooLarge();
  std::string data;
  data.reserve(static_cast<std::size_t>(file.size()));
  // The size may have grown since the open; one byte over the limit tells.
  file.readMore(data, static_cast<std::size_t>(maxBytes) + 1);
  if (data.size() > maxBytes) throw tooLarge();
  return data;
}

field::Settings parseSettings(std::string_view prefix, bool fileGoesOn,
                              const std::string& fileName) {
  // Notepad saves UTF-8 with a byte-order mark before the text; the digits are the same.
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (prefix.starts_with(kUtf8Mark)) prefix.remove_prefix(kUtf8Mark.size());
  IntReader reader(prefix);
  // A number that reaches the prefix's end may go on past it, or may not have begun yet.
  const auto cutShort = [&] { return fileGoesOn && reader.position() >= prefix.size(); };
  const auto refuse = [&] {
    return IoError(lang::utf8ToCp1251("Файл настроек \"") + fileName +
                   lang::utf8ToCp1251("\" не прочитан: два числа должны стоять в его первых ") +
                   std::to_string(kSettingsPrefixBytes) + lang::utf8ToCp1251(" байтах"));
  };
  field::Settings v;
  try {
    v.cellSize = static_cast<std::uint16_t>(reader.readInt());
    v.workingMode = static_cast<field::WorkingMode>(reader.readInt());
  } catch (const IoError&) {
    if (cutShort()) throw refuse();
    throw;
  }
  if (cutShort()) throw refuse();
  return v;
}

field::Settings readSettingsFile(const std::string& cp1251Name) {
  return readSettingsFileAt(fsPath(cp1251Name), cp1251Name);
}

field::Settings readSettingsFileAt(const std::filesystem::path& path,
                                   const std::string& cp1251Name) {
  std::string prefix;
  bool goesOn = false;
  try {
    InputFile file(path);
    file.readMore(prefix, kSettingsPrefixBytes);
    std::string probe;
    // A file of exactly 65536 bytes fills the prefix but gives the probe nothing, so it counts as
    // complete.
    goesOn = prefix.size() == kSettingsPrefixBytes && file.readMore(probe, 1) == 1;
  } catch (const NotAFileError& e) {
    throw IoError(lang::utf8ToCp1251("Файл настроек \"") + cp1251Name + "\": " + e.what());
  }
  return parseSettings(prefix, goesOn, cp1251Name);
}

}  // namespace files
