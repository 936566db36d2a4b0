#pragma once
// The pupil's editor text becomes the line list: the one form every later stage reads.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

// Normalized program lines (Windows-1251), indexed from 0; shown to the pupil as index + 1.
using LineList = std::vector<std::string>;

// The eighteen keywords in normalized Windows-1251 form; slot 0 is unused so that
// CommandWords()[n] is keyword number n.
const std::array<std::string, 19>& CommandWords();

// One editor line: spaces dropped, the 32 Cyrillic capitals but Й made small.
std::string normalizeLine(std::string_view editorLine);

// Appends the normalized non-empty editor lines to lines.
void probel(const std::vector<std::string>& editorLines, LineList& lines);

// Number (1-18) of the last keyword equal to line, 0 when none is.
std::uint16_t vhodit(std::string_view line);

}  // namespace lang
