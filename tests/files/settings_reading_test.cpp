// How size.ini is read: the number rule token by token, then the file itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/int_reader.h"
#include "files/io_error.h"
#include "files/settings_file.h"
#include "support/cp.h"
#include "support/enums.h"
#include "support/work_dir.h"

namespace {

// The data is a std::string and not a plain pointer, so that a case can hold a zero byte. The two
// numbers are what is left after narrowing to 16 bits, not the full value in the text.
struct ReadCase {
  const char* name;
  std::string data;
  std::uint16_t cell;
  std::uint16_t mode;
};

class SettingsRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsRead, GivesCellSizeAndMode) {
  const ReadCase& c = GetParam();
  // One reader gives both values, so the second read goes on from where the first stopped. Once
  // the data has run out a read gives 0: "25" yields 25 and then 0.
  files::IntReader reader(c.data);
  // The cast keeps the low 16 bits: 65561 - 65536 = 25, -1 becomes 65535 and -2147483648 becomes
  // 0.
  EXPECT_EQ(static_cast<std::uint16_t>(reader.readInt()), c.cell);
  EXPECT_EQ(static_cast<std::uint16_t>(reader.readInt()), c.mode);
}

// The control_bytes literal needs its length, 8, or the string would end at the zero byte. The
// 0x1A literals are split because a hex escape would swallow the digit after it. In the last case
// 31 zeros and "25" make 33 bytes: the first 32 end in "2" and give 2, and the "5" left over is
// read as the next value.
INSTANTIATE_TEST_SUITE_P(
    ReadingRule, SettingsRead,
    ::testing::Values(ReadCase{"blank", "25 1", 25, 1}, ReadCase{"crlf", "25\r\n1\r\n", 25, 1},
                      ReadCase{"tab", "25\t1", 25, 1},
                      ReadCase{"blanks_around", "  \n 25    1  \n", 25, 1},
                      ReadCase{"control_bytes", std::string("\x01\x1f 25\0 1", 8), 25, 1},
                      ReadCase{"dollar_hex", "$19 1", 25, 1}, ReadCase{"x_hex", "x19 X1", 25, 1},
                      ReadCase{"0x_hex", "0x19 0X02", 25, 2}, ReadCase{"hex_case", "$fF 1", 255, 1},
                      ReadCase{"signs", "+25 -1", 25, 65535}, ReadCase{"empty", "", 0, 0},
                      ReadCase{"only_blanks", " \r\n\t", 0, 0},
                      ReadCase{"single_value", "25", 25, 0},
                      ReadCase{"rest_ignored", "25 2 junk 7", 25, 2},
                      ReadCase{"end_of_data_byte",
                               "25\x1a"
                               "2",
                               25, 0},
                      ReadCase{"end_of_data_before_all",
                               "\x1a"
                               "25 2",
                               0, 0},
                      ReadCase{"over_65535", "65561 131073", 25, 1},
                      ReadCase{"leading_zeros", "00025 0001", 25, 1},
                      ReadCase{"int32_limits", "2147483647 -2147483648", 65535, 0},
                      ReadCase{"hex_full_32_bits", "$FFFFFFFF 1", 65535, 1},
                      ReadCase{"token_cut_after_32_bytes", std::string(31, '0') + "25", 2, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsRead, BadTokensAreInvalidNumericInput) {
  // The limits differ by notation: 2147483648 is one above the largest signed 32-bit value and
  // fails, while hex may fill all 32 bits and fails from $100000000 on. The forty ones are still
  // too large after the cut to 32.
  for (const std::string& bad :
       std::vector<std::string>{"abc", "25a", "$", "0x", "+", "-", "1.5", "$G1", "2147483648",
                                "-2147483649", "$100000000", "--1", std::string(40, '1')}) {
    files::IntReader reader(bad);
    try {
      reader.readInt();
      ADD_FAILURE() << "accepted " << bad;
    } catch (const files::IoError& e) {
      EXPECT_EQ(e.what(),
                testing_support::cp("вместо целого числа стоит \"") + bad.substr(0, 32) + '"')
          << bad;
    }
  }
}

// Notepad's UTF-8 starts with a byte-order mark: read past at the start, and only there.
TEST(SettingsRead, AByteOrderMarkAtTheStartIsReadPast) {
  // The literals are split after the mark, since "\xBF" followed by 5 would be taken as one longer
  // hex escape.
  const field::Settings v = files::parseSettings(
      "\xEF\xBB\xBF"
      "50 2",
      false);
  EXPECT_EQ(v.cellSize, 50);
  EXPECT_EQ(v.workingMode, field::WorkingMode::kProgram);
  EXPECT_THROW(files::parseSettings("50 \xEF\xBB\xBF"
                                    "2",
                                    false),
               files::IoError);
  // One mark is skipped, not a run of them: the second becomes part of the first token, which is
  // then no number.
  EXPECT_THROW(files::parseSettings("\xEF\xBB\xBF\xEF\xBB\xBF"
                                    "50 2",
                                    false),
               files::IoError);
}

TEST(SettingsRead, SecondValueFailsAfterTheFirstIsRead) {
  // The bad token is not looked at until the second call, so the first value comes out before
  // anything is thrown.
  files::IntReader reader("25 q");
  EXPECT_EQ(reader.readInt(), 25);
  EXPECT_THROW(reader.readInt(), files::IoError);
}

class SettingsFile : public testing_support::WorkDirTest {};

TEST_F(SettingsFile, AMissingFileIsSaidToBeMissing) {
  try {
    files::readSettingsFile((work.path() / "size.ini").string());
    ADD_FAILURE() << "read a missing file";
  } catch (const files::IoError& e) {
    EXPECT_EQ(e.what(), testing_support::cp("такого файла или папки нет"));
  }
}

TEST_F(SettingsFile, ReadsTheFileFromDisk) {
  work.write("settings.ini", "100 2");
  const field::Settings v = files::readSettingsFile((work.path() / "settings.ini").string());
  EXPECT_EQ(v.cellSize, 100);
  EXPECT_EQ(v.workingMode, field::WorkingMode::kProgram);
}

}  // namespace
