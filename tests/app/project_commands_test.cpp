// "Сохранить", "Сохранить Как..." and "Загрузить" with no window: the bytes written, the title,
// the safe bare name, the load and its refusals.
#include "app/window/project_commands.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <QCursor>
#include <QGuiApplication>
#include <csignal>

#include "field/program_text.h"
#include "files/io_error.h"
#include "files/settings_file.h"
#include "support/cp.h"
#include "support/enums.h"
#include "support/fake_dialogs.h"
#ifndef _WIN32
#include "support/unprivileged.h"
#endif
#include "support/work_dir.h"

namespace {

using testing_support::cp;
using testing_support::cpLines;
using testing_support::FakeDialogs;
using testing_support::modeNo;
using testing_support::WorkDirTest;

// The main window as the commands see it; its reset reads size.ini as the real one does.
class FakeWindow : public app::ProjectWindow {
 public:
  // These start values describe a new project in manual mode, so a one-line text saved without
  // further setup gets the header "20 1 0".
  field::VectorText text;
  std::uint16_t cs = 20;
  field::WorkingMode mode = field::WorkingMode::kManual;
  std::string titleText = cp("Новый проект");
  // Counts the calls of loadProject; tests of a refused load expect it to stay 0.
  int resets = 0;
  int runs = 0;
  // Set inside loadProject, the one moment at which a test can see the cursor the commands put up
  // for the load.
  bool busyWhileLoading = false;

  field::ProgramText& programText() override { return text; }
  std::uint16_t cellSize() const override { return cs; }
  field::WorkingMode workingMode() const override { return mode; }
  std::string title() const override { return titleText; }
  void setTitle(const std::string& t) override { titleText = t; }
  // Takes only the editor lines as an argument; the cell size and the mode come from size.ini. The
  // commands must therefore have written the header values there before they call this, or the
  // window would come up with the old settings. Only manual mode counts as a run.
  bool loadProject(const std::vector<std::string>& lines) override {
    ++resets;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    busyWhileLoading = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    const auto v = files::readSettingsFile();
    cs = v.cellSize;
    mode = v.workingMode;
    text = field::VectorText(lines);
    if (mode == field::WorkingMode::kManual) ++runs;
    return true;
  }
};

class ProjectCommandsTest : public WorkDirTest {
 protected:
  FakeWindow window;
  FakeDialogs dialogs;
  // Declared after the window and the dialogs it is built from: members are constructed in this
  // order and destroyed in reverse.
  app::ProjectCommands commands{window, dialogs};
};

// Expected file bytes: each line converted by cp and ended with CR LF, the last one included.
std::string crlf(std::initializer_list<std::string_view> utf8Lines) {
  std::string out;
  for (auto l : utf8Lines) out += cp(l) + "\r\n";
  return out;
}

// A round trip through one shared window, so each case sets all the state it depends on and clears
// the run count at its end.
TEST_F(ProjectCommandsTest, SaveWritesHeaderAndEveryLineByteForByteAndLoadGivesThemBack) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::uint16_t cs, mode;
    std::string expected;
  };
  // The header is cell size, mode and the number of lines less one: three lines give 2, five lines
  // (blank ones counted) give 4, and no lines give -1.
  const Case cases[] = {
      {"default", cpLines({"программа 123", "начало", "конец"}), 20, 1,
       crlf({"20 1 2", "программа 123", "начало", "конец"})},
      {"empty", {}, 50, 2, "50 2 -1\r\n"},
      {"blank lines and spaces kept", cpLines({"", "  шаг  ", "", "\tпрыжок", ""}), 25, 2,
       crlf({"25 2 4", "", "  шаг  ", "", "\tпрыжок", ""})},
      {"Cyrillic of every case", cpLines({"Программа Ёлка", "ЙЦУКЕН ёжик", "конец"}), 100, 2,
       crlf({"100 2 2", "Программа Ёлка", "ЙЦУКЕН ёжик", "конец"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.text = field::VectorText(c.lines);
    window.cs = c.cs;
    window.mode = modeNo(c.mode);
    commands.saveTo("p.zlt");
    EXPECT_EQ(work.read("p.zlt"), c.expected);

    // Other text goes in between the save and the load, so that finding the old lines again proves
    // the load put them there.
    window.text = field::VectorText(cpLines({"другое"}));
    // Load asks one question before the open dialog; true lets it go on to openChoice.
    dialogs.answers = {true};
    dialogs.openChoice = QString::fromStdString(
        testing_support::utf8Of(work.path() / testing_support::u8path("p.zlt")));
    commands.load();
    EXPECT_EQ(window.text.lines(), c.lines);
    // The settings file holds just the first two header numbers, with no third value and no line
    // end.
    EXPECT_EQ(work.read("size.ini"), std::to_string(c.cs) + " " + std::to_string(c.mode));
    EXPECT_EQ(window.cs, c.cs);
    // Only mode 1 is manual, where the window replays the loaded text.
    EXPECT_EQ(window.runs, c.mode == 1 ? 1 : 0);
    window.runs = 0;
  }
}

// One limit on both sides: what "Сохранить" writes, "Загрузить" takes back, and what it
// would not take back is not written at all.
TEST_F(ProjectCommandsTest, WhatTheSaveWritesTheLoadTakesAndTheRestIsRefusedBeforeWriting) {
  // Builds 65003 lines, just within the limit of 65535. The 65000 filler lines take 30 spaces, 3
  // letters and CR LF, 35 bytes each, so 2275000 bytes in all, which is more than the 2097152
  // asserted below.
  std::vector<std::string> indented = cpLines({"программа длинная", "начало"});
  while (indented.size() < 65002) indented.push_back(std::string(30, ' ') + cp("шаг"));
  indented.push_back(cp("конец"));
  window.text = field::VectorText(indented);
  window.mode = field::WorkingMode::kProgram;
  commands.saveTo("big.zlt");
  ASSERT_GT(work.read("big.zlt").size(), std::size_t{2} << 20) << "over the old 2 MB limit";
  window.text = field::VectorText(cpLines({"другое"}));
  dialogs.answers = {true};
  dialogs.openChoice = QString::fromStdString(
      testing_support::utf8Of(work.path() / testing_support::u8path("big.zlt")));
  commands.load();
  EXPECT_EQ(window.text.lines(), indented);

  // One case for each limit. The first has one line too many. The second is within the line limit
  // but too long in bytes: 1000 lines of 9000 + 2 bytes make 9002000, and the header "20 2 999"
  // with its CR LF adds 10.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {std::vector<std::string>(65536, "x"),
       "Проект \"big.zlt\" не сохранён: в программе 65536 строк, а загрузить можно проект не "
       "больше чем из 65535 строк"},
      {std::vector<std::string>(1000, std::string(9000, ' ')),
       "Проект \"big.zlt\" не сохранён: файл занял бы 9002010 байт, а загрузить можно проект "
       "не больше 8388608 байт"},
  };
  // The bytes of the good save above; each refused save aims at the same name and must leave them
  // as they are.
  const std::string saved = work.read("big.zlt");
  for (const auto& [lines, message] : refused) {
    window.text = field::VectorText(lines);
    // Caught by hand, not with EXPECT_THROW, because the whole message is compared, byte for byte
    // in the program's encoding.
    try {
      commands.saveTo("big.zlt");
      ADD_FAILURE() << "saved";
    } catch (const files::IoError& e) {
      EXPECT_EQ(e.what(), cp(message));
    }
    EXPECT_EQ(work.read("big.zlt"), saved) << "the old file stays";
  }
}

// The folder chosen in the dialog is not remembered: the title keeps only the bare name, and the
// next plain save writes that name into the working directory. Afterwards there are two files
// called Квадрат.zlt.
TEST_F(ProjectCommandsTest, SaveSetsTheTitleFromTheChosenNameAndSaveAgainWritesTheBareName) {
  window.text = field::VectorText(cpLines({"шаг"}));
  std::filesystem::create_directory("elsewhere");
  dialogs.saveChoice = QString::fromStdString(
      testing_support::utf8Of(work.path() / "elsewhere" / testing_support::u8path("Квадрат.zlt")));
  commands.saveAs();
  // An assertion that ends the test, since the lines below index the first element.
  ASSERT_EQ(dialogs.proposedNames.size(), 1);
  EXPECT_EQ(dialogs.proposedNames[0], QStringLiteral("Мой проект1.zlt"));
  EXPECT_EQ(dialogs.filters[0], QStringLiteral("Zolt файлы (*.zlt)"));
  EXPECT_EQ(window.titleText, cp("Квадрат"));
  EXPECT_TRUE(std::filesystem::exists(testing_support::u8path("elsewhere/Квадрат.zlt")));

  commands.save();
  EXPECT_EQ(dialogs.proposedNames.size(), 1) << "no dialog once the project has a title";
  EXPECT_EQ(work.read("Квадрат.zlt"), crlf({"20 1 0", "шаг"}));
}

// The extension is added to the file on disk, while the title stays as typed.
TEST_F(ProjectCommandsTest, ANameTypedWithoutAnExtensionIsSavedWithZlt) {
  window.text = field::VectorText(cpLines({"шаг"}));
  dialogs.saveChoice = QString::fromStdString(
      testing_support::utf8Of(work.path() / testing_support::u8path("Петя квадрат")));
  commands.saveAs();
  EXPECT_EQ(work.read("Петя квадрат.zlt"), crlf({"20 1 0", "шаг"}));
  EXPECT_FALSE(std::filesystem::exists(testing_support::u8path("Петя квадрат")));
  EXPECT_EQ(window.titleText, cp("Петя квадрат"));
}

TEST_F(ProjectCommandsTest, SaveOfANewProjectAsksForANameAndCancelWritesNothing) {
  // An empty choice stands for Cancel in the save dialog.
  dialogs.saveChoice.reset();
  commands.save();
  EXPECT_EQ(dialogs.proposedNames.size(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(work.path()));
  EXPECT_EQ(window.titleText, cp("Новый проект"));
}

// "Сохранить" writes the title's own name; a title that names no file the pupil chose opens
// "Сохранить Как..." instead of writing ".zlt" or "??.zlt".
TEST_F(ProjectCommandsTest, SaveAsksForANameWhenTheTitleCannotNameTheFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    const char* savedAs;  // UTF-8, saved with "Сохранить Как..." first; nullptr: no file
    const char* title;    // the title then, UTF-8
    bool asks;
  };
  const Case cases[] = {
      {"empty title", nullptr, "", true},
      {"a four-character name", "elsewhere/.zlt", "", true},
      {"characters with no Windows-1251 form", "elsewhere/日本.zlt", "??", true},
      {"a question mark of its own", "elsewhere/Что?.zlt", "Что?", false},
      {"Cyrillic", "elsewhere/Ёлка.zlt", "Ёлка", false},
  };
  fs::create_directory("elsewhere");
  window.text = field::VectorText(cpLines({"шаг"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case saves no file beforehand, so its empty title has to be put in directly.
    window.titleText = cp(c.title);
    if (c.savedAs) commands.saveTo(c.savedAs);
    ASSERT_EQ(window.titleText, cp(c.title));
    // The fake keeps the names from earlier cases; without this the count below would not be this
    // case's own.
    dialogs.proposedNames.clear();
    dialogs.saveChoice.reset();
    commands.save();
    EXPECT_EQ(dialogs.proposedNames.size(), c.asks ? 1 : 0);
    const fs::path bare = std::string(c.title) + ".zlt";
    // The path is relative, so this looks in the working directory and not in elsewhere, where the
    // first save went. When the dialog was asked for, it was cancelled and nothing may appear
    // here.
    EXPECT_EQ(fs::exists(bare), !c.asks);
    if (!c.asks) {
      EXPECT_EQ(work.read(bare), crlf({"20 1 0", "шаг"}));
    }
  }
}

// Slash, backslash and colon each become an underscore and dots are kept, so "../../evil" turns
// into the plain file name ".._.._evil.zlt". The title ".." gives "...zlt", two dots and then the
// extension.
TEST_F(ProjectCommandsTest, SaveUnderATitleNeverWritesOutsideTheWorkingDirectory) {
  const std::pair<const char*, const char*> cases[] = {
      {"../../evil", ".._.._evil.zlt"},   {"a\\..\\b", "a_.._b.zlt"}, {"c:d", "c_d.zlt"},
      {"/etc/passwd", "_etc_passwd.zlt"}, {"..", "...zlt"},
  };
  // The saves run one folder down, so that a file written one level up would show in the count at
  // the end.
  std::filesystem::create_directories("inner");
  std::filesystem::current_path("inner");
  for (const auto& [title, file] : cases) {
    SCOPED_TRACE(title);
    window.titleText = cp(title);
    commands.save();
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  std::filesystem::current_path(work.path());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "only the folder inner";
}

// A file-size limit and an unprivileged user: Linux's own (tests/files has the Windows cases).
#ifndef _WIN32
TEST_F(ProjectCommandsTest, AFailedWriteLeavesTheOldFileWholeAndSaysWhy) {
  // The old file is 16 bytes, well under the limit set below; the new text needs 200 lines of 52
  // bytes, over ten times the limit.
  const std::string old = crlf({"20 1 0", "старый"});
  work.write("p.zlt", old);
  window.text = field::VectorText(std::vector<std::string>(200, std::string(50, 'x')));
  // By default this signal ends the process when a write passes the size limit. Ignored, it lets
  // the write fail with an error that the save can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
  // without special rights.
  rlimit small = saved;
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  EXPECT_THROW(commands.saveTo("p.zlt"), files::IoError);
  // The limit holds for the whole process, so it is lifted right after the save. EXPECT_THROW goes
  // on after a failure, which means this line is still reached.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(work.read("p.zlt"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file left behind";
}

// A folder that takes no new file: a file in it that may be written is written in place, as a
// truncating save would write it; a new file there is refused. Root may write anywhere, so the
// saves run as an unprivileged user.
TEST_F(ProjectCommandsTest, AReadOnlyFolderTakesAWritableFileInPlaceButNoNewFile) {
  namespace fs = std::filesystem;
  const std::string old = crlf({"20 1 0", "старый"});
  work.write("ro/p.zlt", old);
  // Owner and others get the same rights, so the result does not depend on which of the two the
  // saving user counts as.
  fs::permissions("ro/p.zlt", fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::others_read | fs::perms::others_write);
  // Read and search but no write: files inside can be opened, but no entry can be added, renamed
  // or removed.
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  window.text = field::VectorText(cpLines({"шаг", "", "новый"}));
  try {
    // Declared inside the try block, so the scope has ended before the handler runs and before the
    // permissions are changed back.
    const testing_support::UnprivilegedScope unprivileged(work.path());
    // This save must succeed. If it threw instead, the handler would find the wrong file name in
    // the message.
    commands.saveTo("ro/p.zlt");
    commands.saveTo("ro/new.zlt");
    ADD_FAILURE() << "made a new file in a read-only folder";
  } catch (const files::IoError& e) {
    EXPECT_NE(std::string(e.what()).find(cp("ro/new.zlt\": нет прав на доступ к файлу")),
              std::string::npos)
        << e.what();
  }
  // Removing a file needs write permission on its folder, so without this an ordinary user could
  // not clear the folder away.
  fs::permissions("ro", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(work.read("ro/p.zlt"), crlf({"20 1 2", "шаг", "", "новый"}));
  EXPECT_FALSE(fs::exists("ro/new.zlt"));
  EXPECT_EQ(std::distance(fs::directory_iterator("ro"), fs::directory_iterator()), 1);
}

#endif

// A large project takes a moment to read and to lay out in the editor: the wait cursor says so,
// and is gone after the load, also after one that failed.
TEST_F(ProjectCommandsTest, TheLoadShowsTheWaitCursorUntilItEnds) {
  work.write("in.zlt", crlf({"50 2 2", "программа Дом", "начало", "конец"}));
  work.write("bad.zlt", "x\r\n");
  // loadFrom takes the path directly, so no answer or file choice is prepared for the dialogs.
  commands.loadFrom(work.path() / "in.zlt");
  EXPECT_TRUE(window.busyWhileLoading);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The header "x" is refused with an exception, so the cursor has to be put back on that way out
  // too.
  EXPECT_THROW(commands.loadFrom(work.path() / "bad.zlt"), files::IoError);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ProjectCommandsTest, LoadTakesTheHeaderValuesAndRemovesExactlyTheFirstLine) {
  struct Case {
    const char* name;
    std::string file;
    std::string sizeIni;
    std::vector<std::string> editor;
  };
  // The third header number is not checked against the text: 7 stands above four lines. Values are
  // read on past a line end, yet only the first line is removed, so with "25" and "1" on two lines
  // the "1" is both the mode and the first editor line. LF, CR and CR LF each end a line.
  const Case cases[] = {
      {"program mode", crlf({"50 2 7", "программа Дом", "", "начало", "конец"}), "50 2",
       cpLines({"программа Дом", "", "начало", "конец"})},
      {"header over two lines", crlf({"25", "1", "шаг", "конец"}), "25 1",
       cpLines({"1", "шаг", "конец"})},
      {"more than three values", crlf({"10 2 3 99 x", "конец"}), "10 2", cpLines({"конец"})},
      {"LF, CR and no final line end", "20 2 1\nA\rB\r\n\r\nC", "20 2", {"A", "B", "", "C"}},
      {"header alone", "100 2 -1\r\n", "100 2", {}},
      {"mode as read, -1 as 65535", "20 -1\r\nx\r\n", "20 65535", {"x"}},
      {"hexadecimal", "$14 $2\r\n", "20 2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    work.write("in.zlt", c.file);
    dialogs.answers = {true};
    dialogs.openChoice = QString::fromStdString(
        testing_support::utf8Of(work.path() / testing_support::u8path("in.zlt")));
    commands.load();
    EXPECT_EQ(work.read("size.ini"), c.sizeIni);
    EXPECT_EQ(window.text.lines(), c.editor);
  }
  EXPECT_EQ(window.titleText, cp("Новый проект")) << "a load leaves the title alone";
}

TEST_F(ProjectCommandsTest, ABadHeaderOrFileChangesNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nothing: the file is missing
    const char* messagePart;
  };
  // The cell size is cut to 16 bits before it is checked: 65536 becomes 0 and -25 becomes 65536 -
  // 25 = 65511, the number the message shows. An empty file counts as size 0.
  const Case cases[] = {
      {"letters", crlf({"abc 1 2", "шаг"}),
       "in.zlt\" не загружен: первая строка не начинается с двух чисел (размер ячейки и режим "
       "работы): вместо целого числа стоит \"abc\""},
      {"cell size 0", crlf({"0 1 2", "шаг"}), "0"},
      {"low 16 bits 0", crlf({"65536 1 2", "шаг"}), "0"},
      {"cell size off the field", crlf({"300 1 2", "шаг"}), "300"},
      {"negative cell size", crlf({"-25 1 2", "шаг"}), "65511"},
      {"empty file", std::string(), "0"},
      {"missing file", std::nullopt, "такого файла или папки нет"},
  };
  // Valid settings that differ from the files' headers in mode or size, or both; finding them
  // unchanged shows that a load checks the header before it writes size.ini.
  work.write("size.ini", "25 1");
  const std::vector<std::string> before = cpLines({"мой", "текст"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the previous case's file, so that the last case really finds none; removing a
    // file that does not exist is no error.
    std::filesystem::remove("in.zlt");
    if (c.file) work.write("in.zlt", *c.file);
    window.text = field::VectorText(before);
    dialogs.answers = {true};
    dialogs.openChoice = QString::fromStdString(
        testing_support::utf8Of(work.path() / testing_support::u8path("in.zlt")));
    try {
      commands.load();
      ADD_FAILURE() << "loaded";
    } catch (const files::IoError& e) {
      EXPECT_NE(std::string(e.what()).find(cp(c.messagePart)), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("in.zlt\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(work.read("size.ini"), "25 1");
    // Never set back between cases, so one reset in any of them would show from then on.
    EXPECT_EQ(window.resets, 0);
    EXPECT_EQ(window.text.lines(), before);
  }
}

// Three loads stop at three successive points: the question, the open dialog and the writing of
// the settings. The counts and the text are checked after the last one and so cover all three.
TEST_F(ProjectCommandsTest,
       CancelInTheQuestionOrTheDialogAndAnUnwritableSettingsFileChangeNothing) {
  work.write("in.zlt", crlf({"50 2 0", "шаг"}));
  window.text = field::VectorText(cpLines({"мой"}));
  dialogs.answers = {false};
  commands.load();
  // The fake notes a filter for each file dialog, so an empty list means none was opened.
  EXPECT_TRUE(dialogs.filters.empty()) << "no open dialog after Cancel";
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_EQ(dialogs.questions[0],
            QStringLiteral("При загрузке проекта все не сохраненые данные будут потеряны."));

  dialogs.answers = {true};
  dialogs.openChoice.reset();
  commands.load();

  // A folder with the name of the settings file makes writing it fail for every user, root
  // included, which file permissions would not.
  std::filesystem::create_directory("size.ini");
  dialogs.answers = {true};
  dialogs.openChoice = QString::fromStdString(
      testing_support::utf8Of(work.path() / testing_support::u8path("in.zlt")));
  // The settings are written before the window is reset; in the other order this failure would
  // already have cost the pupil the text.
  EXPECT_THROW(commands.load(), files::IoError);
  EXPECT_EQ(window.resets, 0);
  EXPECT_EQ(window.text.lines(), cpLines({"мой"}));
}

}  // namespace
