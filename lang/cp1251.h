#pragma once
// Windows-1251 is the code page of every program text, message and file of Zolt.
// The core keeps text as Windows-1251 bytes; these two functions are the only
// crossing points to UTF-8 (widgets via QString::fromUtf8, file names, JSON).
#include <optional>
#include <string>
#include <string_view>

namespace lang {

// Every Windows-1251 byte has a Unicode form (0x98, unassigned, maps to U+0098).
std::string cp1251ToUtf8(std::string_view cp1251);

// The Windows-1251 byte of a Unicode character; none when it has no form there.
std::optional<char> cp1251ByteOf(char32_t cp);

// A character with no Windows-1251 form, or a malformed UTF-8 sequence, becomes '?'.
std::string utf8ToCp1251(std::string_view utf8);

}  // namespace lang
