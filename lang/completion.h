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

#include "lang/keywords.h"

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

// Where the cursor stands in the program, as far as completion needs to know: what the
// lines above it have opened and not closed.
struct CompletionContext {
  // False: nothing is known of the lines above, and every item may be offered.
  bool known = false;
  bool programDeclared = false;  // a program header stands above
  // The blocks open at the cursor, outermost first, each by its first keyword: kProcedure,
  // kProgram, kLoopHeader, kIfNoEdge (either branch).
  std::vector<Keyword> open;
};

// The context of a line below these editor lines (Windows-1251, as typed).
CompletionContext contextAfter(const std::vector<std::string>& linesAbove);

// What may complete the line up to the cursor (beforeCursor, an editor line's text left of
// the cursor). The word being typed starts after the line's indentation and after a "то" or
// "иначе" prefix; procedures are the names as declared before the program header (see
// declaredProcedure). With fewer
// than minLetters letters typed nothing is offered, and nothing either when the only match
// is exactly what is typed already.
// With a known context only what may stand there is offered: no program header below one or
// inside a block, no procedure header inside a block or after the program's, and of the
// closing words only that of the block open innermost.
CompletionOffer completionsFor(std::string_view beforeCursor,
                               const std::vector<std::string>& procedures, std::size_t minLetters,
                               const CompletionContext& context = {});

// The name an editor line declares, as the pupil wrote it ("Линия" for "Процедура  Линия");
// none for a line that declares nothing or declares an empty name.
std::optional<std::string> declaredProcedure(std::string_view editorLine);

}  // namespace lang
