// The gradebook's workbook as written on each platform (this test also runs under Wine): read
// back from its zip with zlib, it holds every pupil's name intact, in the Russian order, in a
// folder whose name is Cyrillic.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "check/gradebook.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::u8path;

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
  return v;
}

// Every member of a zip archive by name, stored or deflated; empty when it is no zip.
std::map<std::string, std::string> unzip(const std::string& zip) {
  std::map<std::string, std::string> members;
  const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) return members;
  const std::uint32_t count = le(zip, end + 10, 2);
  std::size_t at = le(zip, end + 16, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (le(zip, at, 4) != 0x02014b50) return {};
    const std::uint32_t method = le(zip, at + 10, 2);
    const std::uint32_t packed = le(zip, at + 20, 4);
    const std::uint32_t size = le(zip, at + 24, 4);
    const std::uint32_t nameLength = le(zip, at + 28, 2);
    const std::size_t local = le(zip, at + 42, 4);
    const std::string name = zip.substr(at + 46, nameLength);
    at += 46 + nameLength + le(zip, at + 30, 2) + le(zip, at + 32, 2);
    const std::size_t data = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
    std::string out(size, '\0');
    if (method == 0) {
      out = zip.substr(data, size);
    } else {
      z_stream s{};
      if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return {};
      s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + data));
      s.avail_in = packed;
      s.next_out = reinterpret_cast<Bytef*>(out.data());
      s.avail_out = size;
      const int status = inflate(&s, Z_FINISH);
      inflateEnd(&s);
      if (status != Z_STREAM_END) return {};
    }
    members[name] = out;
  }
  return members;
}

TEST(GradebookFile, HoldsEveryNameInRussianOrderInACyrillicFolder) {
  testing_support::WorkDir work;
  const fs::path folder = work.path() / u8path("журналы 5«А» класса");
  fs::create_directories(folder);
  check::Gradebook book;
  const std::vector<std::string> given = {"Ученик 10",
                                          "Жуков Ёж",
                                          "Zed",
                                          "Ёлкин Пётр",
                                          "Ученик 2",
                                          "Елисеев Ян",
                                          "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"};
  for (const std::string& pupil : given) {
    check::GradebookRow row;
    row.pupil = pupil;
    row.task = 7;
    row.cellSize = 25;
    row.verdict = "решена";
    row.mark = "5";
    book.add(row);
  }
  book.write(folder / u8path("Журнал задачи 7.xlsx"), folder);
  const std::string bytes = work.read(folder / u8path("Журнал задачи 7.xlsx"));
  const std::map<std::string, std::string> members = unzip(bytes);
  ASSERT_TRUE(members.count("xl/sharedStrings.xml"))
      << "not an xlsx of " << bytes.size() << " bytes";
  ASSERT_TRUE(members.count("xl/worksheets/sheet1.xml"));
  // The strings are kept in the order they were first written: the rows' order.
  const std::string& strings = members.at("xl/sharedStrings.xml");
  const std::vector<std::string> ordered = {"Zed",        "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
                                            "Елисеев Ян", "Ёлкин Пётр",
                                            "Жуков Ёж",   "Ученик 2",
                                            "Ученик 10"};
  std::size_t last = 0;
  for (const std::string& pupil : ordered) {
    const std::size_t at = strings.find("<t>" + pupil + "</t>");
    ASSERT_NE(at, std::string::npos) << pupil;
    EXPECT_GT(at, last) << pupil;
    last = at;
  }
  EXPECT_NE(strings.find("<t>Оценка</t>"), std::string::npos);
  // No temporary of the writer is left beside it.
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().extension(), ".xlsx") << testing_support::utf8Of(entry.path());
}

}  // namespace
