// The bytes of size.ini and the conversion of the typed cell size.
#include "files/settings_writer.h"

#include "files/io_error.h"
#include "files/settings_file.h"
#include "files_fixture.h"

namespace files_test {
namespace {

// Blanks, signs and hex prefixes stay as typed, and so does 65561, which reads back as 25 after
// the 16-bit cut. The 42-byte longZeros is the exception: the reader would stop after 32 zeros and
// take 0 as the size, so the converted 25 is written instead.
TEST(SettingsWriter, TypedTextIsWrittenAsTypedUnlessTheReaderWouldReadItDifferently) {
  const std::string longZeros = std::string(40, '0') + "25";
  const std::tuple<std::string, std::uint16_t, std::string> cases[] = {
      {"25", 2, "25 2"},       {" 25", 1, " 25 1"},     {"\t7", 2, "\t7 2"},    {"$19", 1, "$19 1"},
      {"+0x14", 2, "+0x14 2"}, {"65561", 1, "65561 1"}, {longZeros, 1, "25 1"},
  };
  for (const auto& [typed, mode, bytes] : cases) {
    EXPECT_EQ(files::typedSettingsBytes(typed, modeNo(mode)), bytes) << typed;
  }
}

// Blanks are allowed before the number but not after it: "25 " is refused, while "  -7" gives -7.
// The text is quoted unchanged, so an empty field shows as a pair of empty quotes.
TEST(SettingsWriter, ConversionRefusesWhatIsNotAnIntegerAndQuotesIt) {
  for (const std::string text : {"", "   ", "abc", "2.5", "25 ", "25x", "99999999999", "- 5"}) {
    try {
      files::cellSizeFromText(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const files::IoError& e) {
      EXPECT_EQ(std::string(e.what()),
                testing_support::cp("Размер ячейки \"") + text +
                    testing_support::cp("\" — не целое число. Введите в поле \"-Размер "
                                        "ячеек:\" целое число, например 25"));
    }
  }
  EXPECT_EQ(files::cellSizeFromText("  -7"), -7);
}

TEST(SettingsWriter, NumericBytesAreUnsignedDecimalWithoutLineEnd) {
  EXPECT_EQ(files::numericSettingsBytes(20, field::WorkingMode::kManual), "20 1");
  // 65535 lies outside the signed 16-bit range; it has to come out as it is and not as -1.
  EXPECT_EQ(files::numericSettingsBytes(25, modeNo(65535)), "25 65535");
}

class SettingsFileTest : public WorkDirTest {};

TEST_F(SettingsFileTest, WrittenFileReadsBackAndReplacesTheOldOneWhole) {
  // The old content is longer than the new, so a write that did not drop the old bytes would leave
  // part of the tail behind.
  work.write("size.ini", "100 2 and a long tail that must go");
  files::writeSettingsFile(files::typedSettingsBytes(" 25", field::WorkingMode::kManual));
  EXPECT_EQ(work.read("size.ini"), " 25 1");
  // Neither the write nor this read is given a path; both have to reach the size.ini in the test's
  // work folder.
  const auto v = files::readSettingsFile();
  EXPECT_EQ(v.cellSize, 25);
  EXPECT_EQ(v.workingMode, field::WorkingMode::kManual);
}

}  // namespace
}  // namespace files_test
