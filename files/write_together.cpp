#include "files/write_together.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "files/settings_file.h"
#include "lang/cp1251.h"

namespace files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalHeader = "zolt files as one 1";
constexpr std::string_view kJournalEnd = "end";
constexpr std::string_view kNewCopy = ".zolt-new";
constexpr std::string_view kOldCopy = ".zolt-old";

// One file of the group as the journal names it: what replaces the target (empty for a file
// the new group drops) and the copy of its old bytes (empty when there was no old file).
struct JournalEntry {
  fs::path target;
  fs::path fresh;
  fs::path old;
};

fs::path copyBeside(const fs::path& target, std::string_view suffix) {
  return target.parent_path() / pathFromUtf8("." + utf8Of(target.filename()) + std::string(suffix));
}

bool isThere(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

void removeQuietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// A copy only its owner may read, from the first byte on: an old reference must not become
// readable by the pupils for the moment it lies beside its target.
void writePrivateCopy(const fs::path& path, std::string_view bytes) {
  removeQuietly(path);
  { std::ofstream created(path, std::ios::binary); }
  std::error_code ignored;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace,
                  ignored);
  writeFileSafely(path, bytes);
}

void removeFile(const fs::path& path) {
  std::error_code ec;
  fs::remove(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    throw IoError(lang::utf8ToCp1251("Не удалось удалить файл \"") +
                  lang::utf8ToCp1251(utf8Of(path)) + "\": " + errorCodeMessage(ec));
  }
}

std::string journalText(const std::vector<JournalEntry>& entries) {
  std::string text = std::string(kJournalHeader) + "\n";
  for (const JournalEntry& e : entries) {
    text += utf8Of(e.target) + "\n" + (e.fresh.empty() ? "" : utf8Of(e.fresh)) + "\n" +
            (e.old.empty() ? "" : utf8Of(e.old)) + "\n";
  }
  return text + std::string(kJournalEnd) + "\n";
}

// Nothing when the text is not a whole journal of this program.
std::optional<std::vector<JournalEntry>> parseJournal(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return std::nullopt;
    lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (lines.size() < 2 || lines.front() != kJournalHeader || lines.back() != kJournalEnd ||
      (lines.size() - 2) % 3 != 0) {
    return std::nullopt;
  }
  std::vector<JournalEntry> entries;
  const auto pathOf = [](const std::string& line) {
    return line.empty() ? fs::path() : pathFromUtf8(line);
  };
  for (std::size_t i = 1; i + 1 < lines.size(); i += 3) {
    if (lines[i].empty()) return std::nullopt;
    entries.push_back({pathOf(lines[i]), pathOf(lines[i + 1]), pathOf(lines[i + 2])});
  }
  return entries;
}

std::vector<JournalEntry> readJournal(const fs::path& journal) {
  const std::optional<std::vector<JournalEntry>> entries = parseJournal(readWholeFileAt(journal));
  if (!entries) {
    throw IoError(lang::utf8ToCp1251("Не удалось завершить прерванное сохранение задачи: файл \"") +
                  lang::utf8ToCp1251(utf8Of(journal)) +
                  lang::utf8ToCp1251("\" повреждён; удалите его, когда проверите файлы задачи"));
  }
  return *entries;
}

// The old group back, from the copies of the old files: entries[0, count) may have been
// replaced. Throws the first failure after trying every file.
void putOldBack(const std::vector<JournalEntry>& entries, std::size_t count) {
  std::optional<IoError> failure;
  for (std::size_t i = count; i-- > 0;) {
    try {
      if (entries[i].old.empty()) {
        removeFile(entries[i].target);
      } else {
        writeFileSafely(entries[i].target, readWholeFileAt(entries[i].old));
      }
    } catch (const IoError& e) {
      if (!failure) failure = e;
    }
  }
  if (failure) throw *failure;
}

void removeCopies(const std::vector<JournalEntry>& entries) {
  for (const JournalEntry& e : entries) {
    if (!e.fresh.empty()) removeQuietly(e.fresh);
    if (!e.old.empty()) removeQuietly(e.old);
  }
}

void applyEntry(const JournalEntry& e, const std::string* bytes) {
  if (e.fresh.empty()) {
    removeFile(e.target);
  } else {
    writeFileSafely(e.target, bytes != nullptr ? *bytes : readWholeFileAt(e.fresh));
  }
}

}  // namespace

void recoverFilesWrittenAsOne(const std::filesystem::path& journal) {
  if (!isThere(journal)) return;
  const std::vector<JournalEntry> entries = readJournal(journal);
  try {
    for (const JournalEntry& e : entries) applyEntry(e, nullptr);
  } catch (const IoError& forward) {
    try {
      putOldBack(entries, entries.size());
    } catch (const IoError&) {
      throw forward;
    }
  }
  removeFile(journal);
  removeCopies(entries);
}

void writeFilesAsOne(const std::filesystem::path& journal, const FilesAsOne& group,
                     const CutPoint& cut) {
  int step = 0;
  const auto cutHere = [&] {
    if (cut) cut(step++);
  };
  recoverFilesWrittenAsOne(journal);
  // Refused before anything is written: a read-only file, a folder or a device in the way.
  for (const FileBytes& f : group.writes) requireWritable(f.path);
  for (const fs::path& p : group.removals) requireWritable(p);

  std::vector<JournalEntry> entries;
  std::vector<std::string> oldBytes;
  try {
    for (const FileBytes& f : group.writes) {
      entries.push_back({f.path, copyBeside(f.path, kNewCopy), {}});
      writePrivateCopy(entries.back().fresh, f.bytes);
      cutHere();
    }
    for (const fs::path& p : group.removals) {
      if (isThere(p)) entries.push_back({p, {}, {}});
    }
    for (JournalEntry& e : entries) {
      // An old file larger than any reader takes holds nothing to keep: it is not copied, and
      // putting the old group back removes it.
      std::error_code sizeError;
      const std::uintmax_t size = fs::file_size(e.target, sizeError);
      if (!isThere(e.target) || (!sizeError && size > kMaxWholeFileBytes)) continue;
      e.old = copyBeside(e.target, kOldCopy);
      writePrivateCopy(e.old, readWholeFileAt(e.target));
      cutHere();
    }
    writeFileSafely(journal, journalText(entries));
  } catch (const IoError&) {
    removeCopies(entries);
    throw;
  }
  cutHere();
  std::size_t applied = 0;
  try {
    for (; applied < entries.size(); ++applied) {
      applyEntry(entries[applied],
                 applied < group.writes.size() ? &group.writes[applied].bytes : nullptr);
      cutHere();
    }
  } catch (const IoError& e) {
    try {
      putOldBack(entries, applied + 1);
    } catch (const IoError&) {
      // The journal stays, so the next start makes the group whole.
      throw IoError(e.what() + lang::utf8ToCp1251(". Прежние файлы вернуть пока не удалось: это "
                                                  "будет сделано при следующем запуске"));
    }
    removeQuietly(journal);
    removeCopies(entries);
    throw;
  }
  removeFile(journal);
  cutHere();
  for (const JournalEntry& e : entries) {
    if (!e.fresh.empty()) removeQuietly(e.fresh);
    cutHere();
    if (!e.old.empty()) removeQuietly(e.old);
    cutHere();
  }
}

std::size_t removeUnjournalledCopies(const std::filesystem::path& folder,
                                     const std::vector<std::filesystem::path>& journals) {
  std::vector<fs::path> named;
  for (const fs::path& journal : journals) {
    if (!isThere(journal)) continue;
    try {
      for (const JournalEntry& e : readJournal(journal)) {
        named.push_back(e.fresh.lexically_normal());
        named.push_back(e.old.lexically_normal());
      }
    } catch (const IoError&) {
      return 0;  // a journal that cannot be read may name any of them: all stay
    }
  }
  std::size_t removed = 0;
  std::error_code ec;
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = utf8Of(it->path().filename());
    if (name.size() < 2 || name[0] != '.' ||
        !(name.ends_with(kNewCopy) || name.ends_with(kOldCopy))) {
      continue;
    }
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const fs::path path = (folder / it->path().filename()).lexically_normal();
    if (std::find(named.begin(), named.end(), path) == named.end()) leftovers.push_back(path);
  }
  for (const fs::path& path : leftovers) {
    std::error_code removeError;
    if (fs::remove(path, removeError)) ++removed;
  }
  return removed;
}

}  // namespace files
