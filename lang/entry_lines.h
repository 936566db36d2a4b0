#pragma once
// Which editor line each entry of the line list comes from. Line numbers in messages count
// entries, so the editor needs this to show the pupil the line a message names: blank lines
// and lines of spaces leave no entry and so get no number.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

// Whether an editor line leaves an entry in the line list: it holds something besides spaces.
bool makesEntry(std::string_view editorLine);

// The map kept in step with an editor as lines change, one flag per editor line. Editor lines
// and entries are both counted from 0.
class EntryLines {
 public:
  EntryLines() = default;
  explicit EntryLines(const std::vector<std::string>& editorLines);

  // Editor lines first .. first + removed - 1 give way to lines that do or do not make an
  // entry, in order. A range past the end is cut at the end.
  void replace(std::size_t first, std::size_t removed, const std::vector<bool>& inserted);

  std::size_t lineCount() const { return makesEntry_.size(); }
  std::size_t entryCount() const { return entries_; }
  bool makesEntry(std::size_t editorLine) const;

  // The editor line that entry comes from; none past the last entry.
  std::optional<std::size_t> editorLineOf(std::size_t entry) const;
  // The entry an editor line makes; none for a blank line or a line past the end.
  std::optional<std::size_t> entryOf(std::size_t editorLine) const;
  // How many entries the lines before editorLine make.
  std::size_t entriesBefore(std::size_t editorLine) const;

 private:
  // Bytes, not vector<bool>: counting a prefix of 70,000 lines is then one fast pass.
  std::vector<std::uint8_t> makesEntry_;
  std::size_t entries_ = 0;
};

}  // namespace lang
