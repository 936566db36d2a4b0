#pragma once
// What the pupil's cursor or mouse is on, in the words of the language: the keyword of the
// construct under a position of an editor line, and one line on what each keyword does.
// Lines are seen as the syntax check sees them (spaces dropped, capitals made small), so a cursor
// anywhere in "Пока впереди не край повторять" is on the loop header.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lang/keywords.h"

namespace lang {

// The construct a cursor at column (0 .. size, between characters) of an editor line
// (Windows-1251) stands in: the keyword under or just before it, the header's keyword on a
// name ("Линия" in "Процедура Линия" is kProcedure). A line the syntax check would refuse still
// names the keyword it begins with or could grow into ("шагг" is kStep, "Пока впер" the
// loop header). None for a line of spaces or one that is no keyword at all.
std::optional<Keyword> constructAt(std::string_view editorLine, std::size_t column);

// The keyword whose letters (or the spaces between them) are the character at index of the
// editor line; none on a name, on spaces around the keyword or on a line the syntax check refuses.
std::optional<Keyword> keywordUnder(std::string_view editorLine, std::size_t index);

// One line, in Windows-1251, on what the keyword does.
const std::string& keywordMeaning(Keyword k);

}  // namespace lang
