#pragma once
// Text files written by other editors in UTF-8, told apart from the program's own
// Windows-1251 and converted to it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lang {

// data is plainly UTF-8 when it starts with the UTF-8 byte-order mark, or when all of it is
// well-formed UTF-8 (shortest forms, no surrogates, nothing past U+10FFFF), none of its
// characters a C1 control (U+0080..U+009F), and at least one of them a letter of the Russian
// alphabet. Windows-1251 text is well-formed UTF-8 only by rare chance: each capital
// (0xC0..0xDF) would have to be followed by one of the punctuation bytes 0x80..0xBF, each of
// "а".."п" by two of them and each of "р".."ф" by three, and "х".."я" never are; and only "Р"
// or "С" before such a byte makes a Russian letter. Every program and task text has small
// letters.
bool isPlainUtf8(std::string_view data);

// Whether all of data is well-formed UTF-8: shortest forms, no surrogates, nothing past
// U+10FFFF.
bool isWellFormedUtf8(std::string_view data);

// UTF-8 text in Windows-1251, without its byte-order mark.
struct Cp1251Conversion {
  std::string text;
  // The first character with no Windows-1251 form (or a malformed sequence, as U+FFFD), and
  // the line it is on, counted from 1; none when every character was converted.
  std::optional<char32_t> missing;
  bool malformed = false;  // missing stands for bytes that are no UTF-8
  std::size_t line = 0;
};
Cp1251Conversion utf8ToCp1251Exactly(std::string_view utf8);

}  // namespace lang
