// The title a project takes from the name of its file.
#include "files/project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "field/program_text.h"
#include "files/io_error.h"
#include "files/task_library.h"
#include "support/cp.h"
#include "support/work_dir.h"

namespace {

using testing_support::cp;

TEST(TitleFromFileName, TitleIsTheLastPartWithoutItsLastFourCharacters) {
  // A slash, a backslash or a colon ends the leading part. The rest loses four characters whatever
  // they are: "abcdef" gives "ab" and "abcd" nothing, while "abc" is too short to cut and stays
  // whole.
  const std::pair<const char*, const char*> cases[] = {
      {"D:\\work\\Квадрат.zlt", "Квадрат"},
      {"/home/pupil/Квадрат.zlt", "Квадрат"},
      {"abcdef", "ab"},
      {"abc", "abc"},
      {"abcd", ""},
      {"C:x.zlt", "x"},
      {"a/b\\c:Новый проект.zlt", "Новый проект"},
      {"dir\\", ""},
  };
  for (const auto& [name, title] : cases) {
    EXPECT_EQ(files::titleFromFileName(cp(name)), cp(title)) << name;
  }
}

// "Сохранить как" with a name typed bare: the file gets ".zlt", so "Загрузить" shows it and the
// title keeps every letter; a name with any extension is saved as typed.
TEST(WithProjectExtension, ABareNameGetsZltAndANameWithAnExtensionIsKept) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/pupil/Петя квадрат", "/home/pupil/Петя квадрат.zlt"},
      {"Петя квадрат", "Петя квадрат.zlt"},
      {"Петя.", "Петя.zlt"},
      {"/home/pupil/Квадрат.zlt", "/home/pupil/Квадрат.zlt"},
      {"Квадрат.ZLT", "Квадрат.ZLT"},
      {"notes.txt", "notes.txt"},
      {"Петя.квадрат", "Петя.квадрат"},
      {"/home/pupil.v2/Петя", "/home/pupil.v2/Петя.zlt"},
  };
  for (const auto& [chosen, saved] : cases) {
    EXPECT_EQ(testing_support::utf8Of(files::withProjectExtension(testing_support::u8path(chosen))),
              saved)
        << chosen;
  }
  EXPECT_EQ(files::titleFromFileName(cp(testing_support::utf8Of(
                files::withProjectExtension(testing_support::u8path("Петя квадрат"))))),
            cp("Петя квадрат"));
}

}  // namespace

// Files saved as UTF-8 by another editor: a project and a task text read as the same text in
// Windows-1251, with or without a byte-order mark; a character Windows-1251 lacks is refused
// with the line it is on, and the message says the file is UTF-8.
namespace {

std::string refusal(const std::function<void()>& f) {
  try {
    f();
  } catch (const files::IoError& e) {
    return testing_support::utf8(e.what());
  }
  return "(no refusal)";
}

TEST(Utf8Files, AUtf8ProjectReadsAsTheSameProgramAndACharacterWindowsLacksIsRefused) {
  const std::string program = "программа Ёлка\r\nначало\r\nшаг\r\nконец\r\n";
  for (const std::string& bytes : {"25 2 3\r\n" + program,
                                   "\xEF\xBB\xBF"
                                   "25 2 3\r\n" +
                                       program}) {
    const files::ProjectFile project = files::parseProjectFile(bytes, "p.zlt");
    EXPECT_EQ(project.cellSize, 25);
    EXPECT_EQ(project.lines,
              testing_support::cpLines({"программа Ёлка", "начало", "шаг", "конец"}));
  }
  EXPECT_EQ(refusal([] { files::parseProjectFile("25 2 3\r\nпрограмма 2×2\r\n", "p.zlt"); }),
            "Проект \"p.zlt\" не загружен: файл записан в кодировке UTF-8, и в его строке 2 есть "
            "знак U+00D7, которого нет в кодировке Windows-1251: уберите или замените его");
  EXPECT_EQ(refusal([] {
              files::parseProjectFile(
                  "\xEF\xBB\xBF"
                  "25 2\r\n\xFF\r\n",
                  "p.zlt");
            }),
            "Проект \"p.zlt\" не загружен: файл начинается с метки кодировки UTF-8, но в его "
            "строке 2 есть байты, которые в UTF-8 ничего не значат");
}

// What the program writes is read back as written: a text that would read as UTF-8 (no small
// letter, and a pair such as "Р»") is not saved.
TEST(Utf8Files, ASaveThatWouldReadBackAsUtf8IsRefused) {
  const field::VectorText text(testing_support::cpLines({"Р»"}));
  const std::string bytes = files::projectFileBytes(25, field::WorkingMode::kProgram, text);
  EXPECT_NE(refusal([&] { files::requireLoadable(bytes, "p.zlt"); }).find("UTF-8"),
            std::string::npos);
  const field::VectorText usual(testing_support::cpLines({"программа Р»", "начало", "конец"}));
  files::requireLoadable(files::projectFileBytes(25, field::WorkingMode::kProgram, usual), "p.zlt");
}

TEST(Utf8Files, AUtf8TaskTextReadsAsTheSameText) {
  const testing_support::WorkDir work;
  work.write("Задачи/Zadacha7.zl", "\xEF\xBB\xBFНарисуйте «ёлку»\r\n");
  work.write("Задачи/Zadacha8.zl", "$zadacha8.bmp\r\nНарисуйте дом\r\n");
  work.write("Задачи/Zadacha9.zl", "Задача 2×2\r\n");
  work.write("Задачи/Zadacha10.zl", cp("Нарисуйте квадрат\r\n"));
  EXPECT_EQ(files::readTaskText(7), cp("Нарисуйте «ёлку»"));
  const files::TaskLines lines = files::readTaskLines(8);
  EXPECT_EQ(lines.picture, "zadacha8.bmp");
  EXPECT_EQ(lines.text, cp("Нарисуйте дом"));
  EXPECT_EQ(files::readTaskText(10), cp("Нарисуйте квадрат"));
  const std::string refused = refusal([] { files::readTaskText(9); });
  EXPECT_NE(refused.find("Zadacha9.zl"), std::string::npos) << refused;
  EXPECT_NE(refused.find("UTF-8"), std::string::npos) << refused;
  EXPECT_NE(refused.find("U+00D7"), std::string::npos) << refused;
}

}  // namespace
