/*
 * Keeps one 0/1 flag per editor line and maps between lines and entries by scanning or summing
 * those flags from the top. entries_ caches their total, so whatever changes the flags must adjust
 * it too.
 */
#include "lang/entry_lines.h"

#include <algorithm>
#include <numeric>

namespace lang {

bool makesEntry(std::string_view editorLine) {
  return editorLine.find_first_not_of(' ') != std::string_view::npos;
}

EntryLines::EntryLines(const std::vector<std::string>& editorLines) {
  makesEntry_.reserve(editorLines.size());
  for (const std::string& line : editorLines) makesEntry_.push_back(lang::makesEntry(line) ? 1 : 0);
  entries_ = entriesBefore(makesEntry_.size());
}

void EntryLines::replace(std::size_t first, std::size_t removed,
                         const std::vector<bool>& inserted) {
  // Clamped before removed, whose limit subtracts first and would otherwise wrap. With 5 lines,
  // first 4 and removed 3 become 4 and 1.
  first = std::min(first, makesEntry_.size());
  removed = std::min(removed, makesEntry_.size() - first);
  const auto from = makesEntry_.begin() + static_cast<std::ptrdiff_t>(first);
  const auto to = from + static_cast<std::ptrdiff_t>(removed);
  // The old flags must be counted before the copy or erase below destroys them.
  entries_ -= static_cast<std::size_t>(std::count(from, to, std::uint8_t{1}));
  std::vector<std::uint8_t> flags(inserted.begin(), inserted.end());
  entries_ += static_cast<std::size_t>(std::count(flags.begin(), flags.end(), std::uint8_t{1}));
  // Typing within one line replaces one flag by one: no shift of the lines after it.
  if (removed == flags.size()) {
    std::copy(flags.begin(), flags.end(), from);
    return;
  }
  // erase invalidates from and to, so the insertion uses the position it returns.
  makesEntry_.insert(makesEntry_.erase(from, to), flags.begin(), flags.end());
}

bool EntryLines::makesEntry(std::size_t editorLine) const {
  return editorLine < makesEntry_.size() && makesEntry_[editorLine] != 0;
}

std::optional<std::size_t> EntryLines::editorLineOf(std::size_t entry) const {
  std::size_t seen = 0;
  for (std::size_t line = 0; line < makesEntry_.size(); ++line) {
    if (makesEntry_[line] == 0) continue;
    if (seen == entry) return line;
    ++seen;
  }
  return std::nullopt;
}

std::optional<std::size_t> EntryLines::entryOf(std::size_t editorLine) const {
  if (!makesEntry(editorLine)) return std::nullopt;
  // Entries count from 0, so the number before this line is its own index.
  return entriesBefore(editorLine);
}

std::size_t EntryLines::entriesBefore(std::size_t editorLine) const {
  const auto end =
      makesEntry_.begin() + static_cast<std::ptrdiff_t>(std::min(editorLine, makesEntry_.size()));
  // The std::size_t start value sets the sum's type; a byte would wrap at 256.
  return std::accumulate(makesEntry_.begin(), end, std::size_t{0});
}

}  // namespace lang
