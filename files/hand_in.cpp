#include "files/hand_in.h"

#include <system_error>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "lang/cp1251.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// Characters, not bytes: a name of 60 letters leaves room for the task and the copy number
// inside the 255 bytes every file system allows.
constexpr std::size_t kMaxPupilCharacters = 60;
// A class of the same name handing in again and again still ends: past this many copies
// something else is wrong (the folder lists as full of files it cannot hold).
constexpr int kMaxCopies = 10000;

std::string cp(const std::string& utf8) { return lang::utf8ToCp1251(utf8); }

bool isUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string pupilFileName(std::string_view utf8Name) {
  std::string cleaned;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8Name.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8Name[i]);
    const bool refused =
        c < 0x20 || c == 0x7F ||
        std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
    const char kept = refused ? ' ' : static_cast<char>(c);
    if (kept == ' ' && (cleaned.empty() || cleaned.back() == ' ')) continue;
    if (!isUtf8Continuation(c)) {
      if (characters == kMaxPupilCharacters) break;
      ++characters;
    }
    cleaned += kept;
  }
  while (!cleaned.empty() && (cleaned.back() == ' ' || cleaned.back() == '.')) cleaned.pop_back();
  std::size_t start = 0;
  while (start < cleaned.size() && (cleaned[start] == ' ' || cleaned[start] == '.')) ++start;
  return cleaned.substr(start);
}

std::string handInFileName(std::string_view pupil, std::optional<std::uint16_t> task, int copy) {
  std::string name = pupilFileName(pupil);
  name += task ? ", задача " + std::to_string(*task) : std::string(", без задачи");
  if (copy > 1) name += " (" + std::to_string(copy) + ")";
  return name + ".zlt";
}

fs::path handInProject(const fs::path& folder, std::string_view pupil,
                       std::optional<std::uint16_t> task, std::string_view projectBytes) {
  if (pupilFileName(pupil).empty()) {
    throw IoError(cp("Имя ученика \"" + std::string(pupil) +
                     "\" не годится для имени файла: в нём нет ни одной буквы или цифры"));
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec && !fs::is_directory(folder)) {
    throw IoError(cp("Не удалось создать папку для сданных работ \"" + utf8Of(folder) + "\": ") +
                  errorCodeMessage(ec));
  }
  for (int copy = 1; copy <= kMaxCopies; ++copy) {
    fs::path file = folder / pathFromUtf8(handInFileName(pupil, task, copy));
    if (createNewFile(file, projectBytes)) return file;
  }
  throw IoError(cp("В папке \"" + utf8Of(folder) + "\" уже " + std::to_string(kMaxCopies) +
                   " работ с таким именем: новую сдать некуда"));
}

}  // namespace files
