#pragma once
// Tests write their expectations in UTF-8 source; the core speaks Windows-1251.
#include <string>
#include <string_view>
#include <vector>

#include "lang/cp1251.h"

namespace testing_support {

inline std::string cp(std::string_view utf8) { return lang::utf8ToCp1251(utf8); }

inline std::vector<std::string> cpLines(std::initializer_list<std::string_view> utf8) {
  std::vector<std::string> out;
  for (auto line : utf8) out.push_back(cp(line));
  return out;
}

inline std::string utf8(std::string_view cp1251) { return lang::cp1251ToUtf8(cp1251); }

}  // namespace testing_support
