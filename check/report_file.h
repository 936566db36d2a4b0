#pragma once
// The files a class check writes for the teacher, and the spools its page is gathered in.
// Every write and flush is checked, and a failure throws files::IoError (Windows-1251) naming
// the place and the cause, so that a full disk is never read as success.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "files/safe_write.h"

namespace check {

// A page or a list, written by the safe writer as it comes (files::SafeFileWriter): the file
// is replaced only when commit() has written and flushed every byte, whole or not at all, and
// keeps its mode, owner, ACL and links as "Сохранить" keeps them. Dropped without a commit, the
// old file is left as it was, so no file ever claims results it does not hold.
class ReplacingFile {
 public:
  explicit ReplacingFile(const std::filesystem::path& path) : file_(path) {}

  void write(std::string_view bytes) { file_.write(bytes); }
  void commit() { file_.commit(); }

 private:
  files::SafeFileWriter file_;
};

// Rows kept on disk until the page is written: one row in memory at a time, whatever the
// class's size. The file has no name once it is open where the system allows it, and is
// removed when the spool goes in any case.
class Spool {
 public:
  explicit Spool(const std::filesystem::path& folder);
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  void write(std::string_view bytes);
  // Everything written, from the start, in pieces of a fixed size.
  void copyTo(ReplacingFile& out);

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
};

// Where the spools of a page written to pagePath go: the folder TMPDIR names, or else the
// page's own folder, which has room for the page and so for its rows.
std::filesystem::path spoolFolder(const std::filesystem::path& pagePath);

// A path as a message shows it: UTF-8 turned to Windows-1251, one separator style.
std::string shownPlace(const std::filesystem::path& path);

}  // namespace check
