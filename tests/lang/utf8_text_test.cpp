// Telling a UTF-8 text from the program's own Windows-1251: every Windows-1251 text reads as it
// always did, and only what is plainly UTF-8 is converted.
#include "lang/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

#include "support/cp.h"

namespace {

using testing_support::cp;

TEST(PlainUtf8, WindowsTextStaysWindowsTextAndOnlyPlainUtf8IsTakenForIt) {
  struct Case {
    std::string bytes;
    bool utf8;
    const char* why;
  };
  const Case cases[] = {
      // The program's own files: Windows-1251, never valid UTF-8 with a small letter in them.
      {"25 2 2\r\n" + cp("программа 123\r\nначало\r\nконец\r\n"), false, "a project"},
      {cp("Нарисуйте квадрат со стороной 3 клетки."), false, "a task text"},
      {cp("ЗАДАЧА №41 «ЛЕСЕНКА»"), false, "capitals and quotation marks"},
      {cp("Ёж, ёлка, Ђ, €, ™, №"), false, "the code page's rarer letters and signs"},
      {cp("Т» Ђ"), false, "a capital and a sign that make a UTF-8 pair, but no Russian letter"},
      {cp("В…"), false, "a pair that decodes to a C1 control"},
      {cp("шаг\r\n"), false, "a manual-mode command"},
      {"25 2 2\r\nprogram\r\n", false, "ASCII alone: the same either way"},
      {"", false, "empty"},
      // Another editor's UTF-8.
      {"25 2 2\r\nпрограмма 123\r\nначало\r\nконец\r\n", true, "a project in UTF-8"},
      {"Нарисуйте квадрат.", true, "a task text in UTF-8"},
      {"\xEF\xBB\xBF"
       "25 2 2\r\n",
       true, "a byte-order mark before ASCII"},
      {"\xEF\xBB\xBF\xFF", true, "a byte-order mark makes it UTF-8 even when malformed"},
      // The rare chance: "Р»" is also the UTF-8 of "л". Without a small letter anywhere, such a
      // text is taken for UTF-8.
      {cp("Р» С€"), true, "the UTF-8 of \"лш\""},
      {"2×2", false, "UTF-8 without a Cyrillic letter: nothing says it is not Windows-1251"},
      {"задача\xC0\x80", false, "an overlong form"},
      {"задача\xED\xA0\x80", false, "a surrogate"},
      {"задача\xD0", false, "a sequence cut short"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lang::isPlainUtf8(c.bytes), c.utf8) << c.why;
  }
}

TEST(PlainUtf8, ConversionKeepsEveryWindowsCharacterAndNamesTheFirstOneMissing) {
  const lang::Cp1251Conversion ok =
      lang::utf8ToCp1251Exactly("\xEF\xBB\xBFпрограмма Ёлка «№1»\r\nконец\r\n");
  EXPECT_FALSE(ok.missing);
  EXPECT_EQ(ok.text, cp("программа Ёлка «№1»\r\nконец\r\n"));

  struct Case {
    const char* utf8;
    char32_t missing;
    std::size_t line;
  };
  const Case cases[] = {
      {"задача 2×2", 0xD7, 1},
      {"a\r\nb\r\nc\r\n😀", 0x1F600, 4},
      {"a\rb\nc\n\nд≠", 0x2260, 5},
      {"\xEF\xBB\xBF"
       "а\r\nб\xFF",
       0xFFFD, 2},
  };
  for (const Case& c : cases) {
    const lang::Cp1251Conversion out = lang::utf8ToCp1251Exactly(c.utf8);
    ASSERT_TRUE(out.missing) << c.utf8;
    EXPECT_EQ(*out.missing, c.missing) << c.utf8;
    EXPECT_EQ(out.line, c.line) << c.utf8;
  }
}

}  // namespace
