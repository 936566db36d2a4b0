// The title a project takes from the name of its file.
#include "files/project_file.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/cp.h"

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

}  // namespace
