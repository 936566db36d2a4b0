// Names Windows cannot use for a file get a Russian reason before the file system is asked;
// ordinary names, Cyrillic ones and drive letters pass. The rules are plain text, so they are
// checked on every platform; the Windows reader and writer apply them.
#include "files/windows_names.h"

#include <gtest/gtest.h>

#include <string>

#include "files/fs_path.h"
#include "support/cp.h"

namespace files_test {
namespace {

using testing_support::cp;

struct NameCase {
  const char* utf8Name;
  const char* reasonPart;  // nullptr: the name is usable
};

TEST(WindowsNames, ReservedTrailingAndStreamNamesAreRefusedOthersPass) {
  const NameCase cases[] = {
      {"CON", "зарезервировано"},
      {"con.zlt", "зарезервировано"},
      {"Задачи/NUL", "зарезервировано"},
      {"NUL .txt", "зарезервировано"},
      {"COM1.zlt", "зарезервировано"},
      {"lpt9", "зарезервировано"},
      {"prn/x.zlt", "зарезервировано"},
      {"квадрат.", "точкой или пробелом"},
      {"квадрат ", "точкой или пробелом"},
      {"папка./x.zlt", "точкой или пробелом"},
      {"квадрат:1.zlt", "двоеточия"},
      {"a:b.zlt", nullptr},  // drive A's own folder
      {"что?.zlt", "знаков"},
      {"\\\\.\\pipe\\zolt", "устройства"},
      {"COM0.zlt", nullptr},
      {"CONSOLE.zlt", nullptr},
      {"aux1.zlt", nullptr},
      {"C:\\Users\\Петя\\квадрат.zlt", nullptr},
      {"Петя квадрат.zlt", nullptr},
      {"./../x.zlt", nullptr},
  };
  for (const NameCase& c : cases) {
    const auto problem = files::windowsNameProblem(files::pathFromUtf8(c.utf8Name));
    if (c.reasonPart == nullptr) {
      EXPECT_FALSE(problem) << c.utf8Name;
    } else {
      ASSERT_TRUE(problem) << c.utf8Name;
      EXPECT_NE(problem->find(cp(c.reasonPart)), std::string::npos) << c.utf8Name;
    }
  }
}

#ifdef _WIN32
TEST(WindowsNames, OnlyAPathPastTheOldLimitTakesTheLongForm) {
  const std::string part(100, 'a');
  const std::wstring longForm = files::longPathForm(
      files::pathFromUtf8("C:\\" + part + "\\" + part + "\\" + part + "\\x.zlt"));
  EXPECT_EQ(longForm.rfind(L"\\\\?\\C:\\", 0), 0u);
  EXPECT_EQ(files::longPathForm(files::pathFromUtf8("C:\\x.zlt")), L"C:\\x.zlt");
}
#endif

TEST(WindowsNames, APathPastWhatEvenTheLongFormHoldsIsRefused) {
  const auto problem = files::windowsNameProblem(files::pathFromUtf8(std::string(33000, 'a')));
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find(cp("слишком длинный")), std::string::npos);
}

}  // namespace
}  // namespace files_test
