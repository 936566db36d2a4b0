#pragma once
// Completion of the word the pupil is typing: the keywords, whole templates for the blocks
// (a loop comes with "нц", an empty line and "кц"), and calls of the procedures the program
// declares. Matching goes by the line as the syntax check sees it, so "Пока впер" and "покавпер"
// are the same beginning of the loop header. All text is Windows-1251.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

struct Completion {
  std::string label;  // what the list shows
  // What replaces the typed beginning: lines joined by '\n', every line after the first
  // already indented like the line typed on.
  std::string text;
  std::size_t cursor = 0;  // where the cursor goes, a byte offset into text
  bool operator==(const Completion&) const = default;
};

struct CompletionOffer {
  // The typed beginning to replace: columns from .. the cursor of the line.
  std::size_t from = 0;
  std::vector<Completion> items;  // in keyword order, then the calls in declaration order
};

// What may complete the line up to the cursor (beforeCursor, an editor line's text left of
// the cursor). The word being typed starts after the line's indentation and after a "то" or
// "иначе" prefix; procedures are the names as declared before the program header (see
// declaredProcedure). With fewer
// than minLetters letters typed nothing is offered, and nothing either when the only match
// is exactly what is typed already.
CompletionOffer completionsFor(std::string_view beforeCursor,
                               const std::vector<std::string>& procedures, std::size_t minLetters);

// The name an editor line declares, as the pupil wrote it ("Линия" for "Процедура  Линия");
// none for a line that declares nothing or declares an empty name.
std::optional<std::string> declaredProcedure(std::string_view editorLine);

}  // namespace lang
