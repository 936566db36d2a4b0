// The title a project takes from the name of its file.
#include "files/project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "support/cp.h"
#include "support/work_dir.h"

namespace {

using testing_support::cp;

TEST(TitleFromFileName, TitleIsTheLastPartWithoutItsLastFourCharacters) {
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
