#pragma once
// What each numbered message means, in the pupil's words: what the program does wrong, one
// program that gets the message and the same program put right. The explanations sit beside
// the message table and follow its numbers; every kind has one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lang {

struct MessageExplanation {
  enum class Example {
    kSyntaxCheck,  // the wrong program stops at the syntax check, before any line runs
    kRun,          // the wrong program stops while it runs (a cell of 50 or 100)
    kSketch,       // ". . ." stands for many lines, or the message is no fault of the program
  };
  std::string meaning;  // Windows-1251, one short paragraph
  std::string wrong;    // editor lines joined by '\n'
  std::string right;
  Example example = Example::kSyntaxCheck;
};

// The explanation of kind 1 .. kLastErrorKind; none for any other number.
const MessageExplanation* messageExplanation(std::uint16_t kind);

// The kind of an error line "[Ошибка N] ..." (Windows-1251); none for any other text.
std::optional<std::uint16_t> errorKindOf(std::string_view errorLine);

}  // namespace lang
