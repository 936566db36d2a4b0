#pragma once
// The gradebook of a class check: an .xlsx workbook a spreadsheet opens with no questions, one
// row per hand-in (pupil, task, date, cell size, verdict, missing, extra, mark), in the order
// of the Russian alphabet. The mark comes from a small table the teacher can change.
#include <QDateTime>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace check {

// The verdicts a mark is given for, as verdictText words them.
enum class MarkKind { kSolved, kWrong, kSyntaxError, kRunError, kUnchecked, kEmpty, kUnreadable };
inline constexpr std::size_t kMarkKinds = 7;

// What each verdict is marked with: a mark or any short text ("н/з"), or nothing. The table is
// a text file of lines "решена = 5", one per verdict, in UTF-8 or Windows-1251; a line starting
// with '#' is a note, a verdict left out keeps its usual mark.
struct MarkTable {
  std::array<std::string, kMarkKinds> marks;  // UTF-8

  static MarkTable defaults();
  // The usual marks where path holds none or cannot be read: the gradebook is still made.
  // Lines it cannot take are listed in problems (UTF-8), so the window can say so.
  static MarkTable read(const std::filesystem::path& path, std::vector<std::string>* problems);
  // The table as its file says it, with the notes that explain it: what a teacher edits.
  static std::string fileText(const MarkTable& table);

  const std::string& of(MarkKind kind) const { return marks[static_cast<std::size_t>(kind)]; }
};

// The name of the verdict words the table's file uses (UTF-8).
std::string_view markKindWord(MarkKind kind);

// Ordering of names as a Russian reader expects it, the same on every platform whatever its
// locale or collation library: letters before digits are compared case-blind in alphabet order
// (Latin, then Cyrillic, "ё" right after "е"), numbers in names by their value ("ученик 2"
// before "ученик 10"); only names equal that way fall back to their bytes.
bool russianBefore(std::string_view aUtf8, std::string_view bUtf8);

struct GradebookRow {
  std::string pupil;  // UTF-8, as all texts here
  std::uint16_t task = 0;
  std::optional<QDateTime> date;
  std::uint16_t cellSize = 0;  // 0: no cell size could be read
  std::string verdict;
  std::optional<std::size_t> missing, extra;  // none where nothing could be compared
  std::string mark;
  std::string message;
};

// The rows are kept until write(): a row is a few short texts, and the order needs them all.
class Gradebook {
 public:
  void add(GradebookRow row) { rows_.push_back(std::move(row)); }
  std::size_t size() const { return rows_.size(); }
  // Sorts the rows and writes the workbook to path through the safe writer; scratch is where
  // the library's own temporaries go. Throws files::IoError naming path.
  void write(const std::filesystem::path& path, const std::filesystem::path& scratch);

 private:
  std::vector<GradebookRow> rows_;
};

}  // namespace check
