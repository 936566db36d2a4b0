/*
 * Brings the working folder up to date from the installed data and collects file errors as
 * messages, so that one bad file does not stop the rest. prepareWorkingFolder makes the folder,
 * then size.ini, then the task tree, and last deals with old reference copies and stale
 * temporaries; its steps share one list of problems, which firstStartReport can turn into a single
 * text. moveOwnReferences is a separate pass with its own list, over task numbers the first pass
 * does not check for old copies.
 */
#include "files/first_start.h"

#include <algorithm>
#include <system_error>

#include "files/fs_path.h"
#include "files/input_file.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "files/stale_temporaries.h"
#include "files/task_places.h"
#include "lang/cp1251.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// The library's pictures are a few kilobytes; anything far larger is no file of it.
constexpr std::size_t kMaxInstalledFileBytes = std::size_t{16} << 20;
// 25-pixel cells in manual mode: the first lessons are done with the buttons.
constexpr std::string_view kDefaultSizeIni = "25 1";
constexpr std::size_t kShownProblems = 5;

// Literals here are UTF-8 but messages are Windows-1251, so each piece is converted before it is
// joined to shown() or e.what(), which already are.
std::string cp(const std::string& utf8) { return lang::utf8ToCp1251(utf8); }

std::string shown(const fs::path& path) { return cp(utf8Of(path)); }

// Asking for one byte past the limit tells a file of exactly limit bytes, which is accepted, from
// a longer one, which throws.
std::string readAll(const fs::path& path, std::size_t limit) {
  InputFile file(path);
  std::string bytes;
  file.readMore(bytes, limit + 1);
  if (bytes.size() > limit) throw IoError(cp("файл слишком большой"));
  return bytes;
}

// A reference an older installed library kept among its tasks: never handed to a pupil.
bool isReference(const fs::path& file) {
  const fs::path extension = file.extension();
  return extension == ".zlt" || extension == ".ZLT" || extension == kReferenceExtension;
}

class Preparation {
 public:
  explicit Preparation(std::vector<std::string>& problems) : problems_(problems) {}

  // The installed bytes at target, unless target holds anything but a cut-short copy of them.
  void provide(const fs::path& target, const std::string& bytes) {
    // symlink_status does not follow links, so even a link to nowhere counts as present and is
    // left alone instead of being taken for a missing file.
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (status.type() == fs::file_type::regular) {
      const auto size = fs::file_size(target, ec);
      // Only a strictly shorter file can be a cut-short copy. With 100 installed bytes, a target
      // of 100 or more is kept unread; one of 60 is rewritten only if it equals the first 60, and
      // an empty one always is.
      if (ec || size >= bytes.size()) return;
      std::string present;
      try {
        present = readAll(target, bytes.size());
      } catch (const IoError&) {
        return;  // not ours to judge: left as it is
      }
      if (bytes.compare(0, present.size(), present) != 0) return;  // changed: kept
    } else if (status.type() != fs::file_type::not_found) {
      return;  // a folder, a link or anything else the user put there stays
    }
    try {
      writeFileSafely(target, bytes);
    } catch (const IoError& e) {
      problems_.push_back(e.what());
    }
  }

  // The installed file is read before the target is looked at, so a failed read is reported even
  // when the working copy is complete.
  void provideCopy(const fs::path& from, const fs::path& target) {
    std::string bytes;
    try {
      bytes = readAll(from, kMaxInstalledFileBytes);
    } catch (const IoError& e) {
      problems_.push_back(cp("Не удалось прочитать установленный файл \"") + shown(from) +
                          "\": " + e.what());
      return;
    }
    provide(target, bytes);
  }

  // Folders first, so that the files of a folder that cannot be made give one message.
  bool makeFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (!ec) return true;
    const bool isFile = fs::exists(folder) && !fs::is_directory(folder);
    problems_.push_back(cp("Не удалось создать папку \"") + shown(folder) +
                        "\": " + (isFile ? cp("на её месте лежит файл") : errorCodeReason(ec)));
    return false;
  }

  void provideTree(const fs::path& from, const fs::path& to) {
    if (!makeFolder(to)) return;
    // A listing that breaks off ends the loop with ec set, and then nothing is copied from the
    // part already read.
    std::error_code ec;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
      entries.push_back(*it);
    }
    if (ec) {
      problems_.push_back(cp("Не удалось прочитать установленную папку \"") + shown(from) +
                          "\": " + errorCodeReason(ec));
      return;
    }
    // Directory order is unspecified; sorting keeps the order of copies and messages the same from
    // start to start.
    std::sort(entries.begin(), entries.end());
    for (const fs::directory_entry& entry : entries) {
      const fs::path target = to / entry.path().filename();
      std::error_code typeError;
      if (entry.is_directory(typeError)) {
        provideTree(entry.path(), target);
      } else if (entry.is_regular_file(typeError) && !isReference(entry.path())) {
        provideCopy(entry.path(), target);
      }
    }
  }

 private:
  // std::error_code's own text is English; the program's table has the Russian cause.
  static std::string errorCodeReason(const std::error_code& ec) {
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
#ifdef _WIN32
      // On Windows system codes are Win32 numbers, not errno values, and need their own table;
      // elsewhere both categories go to the errno one.
      if (ec.category() == std::system_category()) {
        return windowsErrorMessage(static_cast<unsigned long>(ec.value()));
      }
#endif
      return openErrorMessage(ec.value());
    }
    return cp("ошибка файловой системы, код ") + std::to_string(ec.value());
  }

  // Belongs to the caller and must outlive this object.
  std::vector<std::string>& problems_;
};

// The references an older version copied into the working folder ("Задачи\Zadacha7.zlt"):
// gone when they are the installed reference's project byte for byte; any other is the
// teacher's or a pupil's file, left where it is and told, since pupils can open it.
void removeOldReferenceCopies(const fs::path& installedData, const fs::path& workingFolder,
                              std::vector<std::string>& notes) {
  // These numbers and the 42 to 999 of moveOwnReferences do not overlap, so no file is handled by
  // both.
  for (int n = 1; n <= 41; ++n) {
    const std::string name = "Zadacha" + std::to_string(n);
    const fs::path copy = workingFolder / pathFromUtf8("Задачи") / (name + ".zlt");
    std::error_code ec;
    if (fs::symlink_status(copy, ec).type() != fs::file_type::regular) continue;
    const fs::path installed =
        installedData / pathFromUtf8("Эталоны") / (name + std::string(kReferenceExtension));
    std::string project;
    std::string present;
    try {
      project =
          projectBytesOfReference(readAll(installed, kMaxInstalledFileBytes), shown(installed));
      // A copy longer than the project throws here and so counts as different.
      present = readAll(copy, project.size());
    } catch (const IoError&) {
      present.clear();
    }
    // The empty check matters: when the installed reference cannot be read, both strings are empty
    // and would compare equal, and the copy would be deleted with nothing to match it. A copy that
    // cannot be removed falls through to the note.
    if (!project.empty() && present == project && fs::remove(copy, ec)) continue;
    notes.push_back(cp("В папке задач лежит образец решения \"") + shown(copy) +
                    cp("\", который ученики могут открыть: программа его больше не читает, "
                       "удалите его, если он не нужен"));
  }
}

}  // namespace

std::vector<std::string> prepareWorkingFolder(const fs::path& installedData,
                                              const fs::path& workingFolder) {
  std::vector<std::string> problems;
  Preparation preparation(problems);
  if (!preparation.makeFolder(workingFolder)) return problems;
  const fs::path sizeIni = installedData / "size.ini";
  std::error_code ec;
  if (fs::exists(sizeIni, ec)) {
    preparation.provideCopy(sizeIni, workingFolder / "size.ini");
  } else {
    // The same keeping rule applies to the default: a size.ini holding "30 1" stays, while "25" is
    // a beginning of "25 1" and is completed.
    preparation.provide(workingFolder / "size.ini", std::string(kDefaultSizeIni));
  }
  const fs::path tasks = pathFromUtf8("Задачи");
  if (fs::is_directory(installedData / tasks, ec)) {
    preparation.provideTree(installedData / tasks, workingFolder / tasks);
  }
  removeOldReferenceCopies(installedData, workingFolder, problems);
  removeStaleTemporaries(workingFolder);
  removeStaleTemporaries(workingFolder / tasks);
  return problems;
}

std::vector<std::string> moveOwnReferences(const fs::path& workingFolder,
                                           const fs::path& privateData) {
  std::vector<std::string> notes;
  // With an empty path the references folder would be relative and land in whatever directory is
  // current.
  if (privateData.empty()) return notes;
  const fs::path tasks = workingFolder / pathFromUtf8("Задачи");
  const fs::path references = privateData / pathFromUtf8("Эталоны");
  for (int n = 42; n <= 999; ++n) {
    const std::string name = "Zadacha" + std::to_string(n);
    const fs::path old = tasks / (name + ".zlt");
    std::error_code ec;
    if (fs::symlink_status(old, ec).type() != fs::file_type::regular) continue;
    const fs::path moved = references / (name + std::string(kReferenceExtension));
    // Anything already at the new place, even a link, leaves both files as they are, without a
    // note.
    if (fs::symlink_status(moved, ec).type() != fs::file_type::not_found) continue;
    try {
      const std::string project = readAll(old, kMaxInstalledFileBytes);
      fs::create_directories(references, ec);
      // The new file is written before the old one is removed, so an interruption between the two
      // leaves both rather than neither; the next run then skips this number.
      writeFileSafely(moved, referenceBytesOf(project));
    } catch (const IoError& e) {
      notes.push_back(cp("Не удалось убрать образец решения \"") + shown(old) +
                      cp("\" из рабочей папки: ") + e.what());
      continue;
    }
    fs::remove(old, ec);
  }
  return notes;
}

// Meant for a list that is not empty, since the heading and closing line are added regardless.
// Eight problems give five messages and a line counting 3 more; exactly five give no such line.
std::string firstStartReport(const std::vector<std::string>& problems) {
  std::string text = cp("Рабочая папка подготовлена не полностью:");
  for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
    text += "\n" + errorBoxText(problems[i]);
  }
  if (problems.size() > kShownProblems) {
    text += "\n" +
            cp("И ещё " + std::to_string(problems.size() - kShownProblems) + " таких же ошибок.");
  }
  text += "\n" + cp("Недостающие файлы будут скопированы при следующем запуске.");
  return text;
}

}  // namespace files
