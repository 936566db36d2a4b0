#pragma once
// The pupil's editor text becomes the line list: the one form every later stage reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/keywords.h"

namespace lang {

// Normalized program lines (Windows-1251), indexed from 0; shown to the pupil as index + 1.
using LineList = std::vector<std::string>;

// Line indices are 16-bit. The count itself must fit too: a missing "конец" is reported
// at the index one past the last entry, and a body range may end one past its last line.
inline constexpr std::size_t kMaxEntries = 65535;

// One editor line: spaces dropped, the 32 Cyrillic capitals but Й made small.
std::string normalizeLine(std::string_view editorLine);

// Appends the normalized non-empty editor lines to lines.
void normalizeProgram(const std::vector<std::string>& editorLines, LineList& lines);

}  // namespace lang
