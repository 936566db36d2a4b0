// "Загрузить" then "Сохранить Как..." on the real window gives back the very bytes loaded, for
// every project the format can hold: the editor keeps each line, empty ones included.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "app/editor/editor_text.h"
#include "main_window_fixture.h"
#include "support/cp.h"
#include "support/window_controls.h"

namespace {

using testing_support::cp;

// Each line goes through cp and gets its own line end, the last one too: {"20 2 0", ""} becomes
// "20 2 0", a line end and one more for the empty line.
std::string crlf(std::initializer_list<std::string_view> utf8Lines) {
  std::string out;
  for (auto l : utf8Lines) out += cp(l) + "\r\n";
  return out;
}

// Gives 253 bytes. NUL is left out here and has a case of its own.
std::string everyByteButLineEnds() {
  std::string line;
  // An int, because an unsigned char would wrap from 255 to 0 and the loop would never end.
  for (int b = 1; b < 256; ++b) {
    if (b != '\r' && b != '\n') line += static_cast<char>(b);
  }
  return line;
}

// The header carries the index of the last line, so 65535 lines give "20 2 65534". n has to be at
// least 1, as n - 1 is unsigned and would wrap.
std::string emptyLines(std::size_t n) {
  std::string out = "20 2 " + std::to_string(n - 1) + "\r\n";
  for (std::size_t i = 0; i < n; ++i) out += "\r\n";
  return out;
}

TEST(LoadSave, TheEditorKeepsEveryLineAndSavesTheSameBytes) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"every other line empty",
       crlf({"20 2 7", "программа 1", "", "начало", "", "шаг", "", "конец", ""})},
      {"empty lines first", crlf({"20 2 3", "", "", "программа 1", "конец"})},
      {"one empty line", crlf({"20 2 0", ""})},
      {"three empty lines", crlf({"20 2 2", "", "", ""})},
      {"header alone", "20 2 -1\r\n"},
      {"blanks and tabs", crlf({"20 2 3", " ", "\t", "  шаг  ", "\t\t"})},
      {"every byte but the line ends", "20 2 1\r\n" + everyByteButLineEnds() + "\r\n\r\n"},
      {"a NUL byte", cp("20 2 1\r\nша") + '\0' + cp("г\r\n\r\n")},
      {"a line of 10,000 bytes", "20 2 1\r\n" + std::string(10'000, 'x') + "\r\n\r\n"},
      {"manual mode with empty lines",
       crlf({"25 1 5", "программа 1", "начало", "", "шаг", "", "конец"})},
      {"65,535 empty lines", emptyLines(65535)},
  };
  testing_support::MainWindow w("20 2");
  const std::filesystem::path in = w.dir.path() / "in.zlt";
  const std::filesystem::path out = w.dir.path() / "out.zlt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.dir.write(in, c.bytes);
    w.dialogs.answers = {true};
    w.dialogs.openChoice = QString::fromStdString(testing_support::utf8Of(in));
    w.form->load();
    w.form->finishRunNow();
    w.dialogs.saveChoice = QString::fromStdString(testing_support::utf8Of(out));
    w.form->saveAs();
    EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
    const std::string saved = w.dir.read(out);
    EXPECT_TRUE(saved == c.bytes) << "saved " << saved.size() << " bytes of " << c.bytes.size()
                                  << (saved.size() < 100 ? ": " + saved : std::string());
  }
}

// Recording and undo change the last lines; an empty line before them stays a line.
TEST(LoadSave, RecordingAndUndoKeepTheEmptyLinesBeforeThem) {
  testing_support::MainWindow w("20 1");
  w.dir.write("in.zlt", crlf({"20 1 3", "программа 1", "начало", "", "конец"}));
  w.dialogs.answers = {true};
  w.dialogs.openChoice = QString::fromStdString(
      testing_support::utf8Of(w.dir.path() / testing_support::u8path("in.zlt")));
  w.form->load();
  w.form->finishRunNow();
  w.form->step();
  EXPECT_EQ(ui::programEditor(*w.form)->toPlainText(),
            QStringLiteral("программа 1\nначало\n\nшаг\nконец"));
  w.form->undoLastCommand();
  w.form->finishRunNow();
  EXPECT_EQ(ui::programEditor(*w.form)->toPlainText(),
            QStringLiteral("программа 1\nначало\n\nконец"));
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
}

// A program named with characters that have no Windows-1251 form gets a title of "?"s; saving
// under it would write a file the pupil never named, so "Сохранить" asks for a name.
TEST(LoadSave, SaveAsksForANameTheProgramHeaderCannotGive) {
  struct Case {
    const char* header;
    const char* title;
    bool asks;
  };
  const Case cases[] = {
      {"программа 日本", "??", true},
      {"программа дом 日", "дом?", true},
      {"программа что?", "что?", false},
      {"программа дом", "дом", false},
  };
  testing_support::MainWindow w("20 2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    ui::programEditor(*w.form)->setPlainText(QString::fromUtf8(c.header) +
                                             QStringLiteral("\nначало\nконец"));
    w.form->runProgram();
    w.form->finishRunNow();
    ASSERT_EQ(w.form->title(), cp(c.title));
    w.dialogs.proposedNames.clear();
    w.dialogs.saveChoice.reset();
    w.form->save();
    EXPECT_EQ(w.dialogs.proposedNames.size(), c.asks ? 1 : 0);
    const std::filesystem::path bare = std::string(c.title) + ".zlt";
    EXPECT_EQ(std::filesystem::exists(w.dir.path() / bare), !c.asks);
  }
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
}

// A project another editor saved as UTF-8 loads as the program it is (no "[Ошибка 4]" from
// letters read as Windows-1251), runs, and is saved back in the program's own Windows-1251.
TEST(LoadSave, AUtf8ProjectLoadsRunsAndIsSavedBackInWindows1251) {
  testing_support::MainWindow w("20 2");
  const std::filesystem::path in = w.dir.path() / "utf8.zlt";
  const std::filesystem::path out = w.dir.path() / "out.zlt";
  w.dir.write(in,
              "\xEF\xBB\xBF"
              "50 2 3\r\nпрограмма Ёлка\r\nначало\r\nшаг\r\nконец\r\n");
  w.form->openProject(in);
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
  w.form->runProgram();
  w.form->finishRunNow();
  EXPECT_EQ(testing_support::errorText(*w.form), QString());
  EXPECT_EQ(w.form->world().drawing().size(), 1u);
  w.dialogs.saveChoice = QString::fromStdString(testing_support::utf8Of(out));
  w.form->saveAs();
  EXPECT_EQ(w.dir.read(out), crlf({"50 2 3", "программа Ёлка", "начало", "шаг", "конец"}));
}

// A load puts the whole program into the editor in one change: the same text, line for line
// and empty lines included, as one append a line makes it.
TEST(LoadSave, TheWholeProgramAtOnceIsTheSameTextAsOneLineAtATime) {
  const std::vector<std::vector<std::string>> cases = {
      {},        {""},          {"", ""},           {"a"},         {"a", ""},
      {"", "a"}, {"a", "", ""}, {"a", "", "b", ""}, {"", "", "a"}, {cp("шаг"), "\t", " "},
  };
  for (const auto& lines : cases) {
    QPlainTextEdit atOnce;
    QPlainTextEdit lineByLine;
    app::EditorText once(atOnce);
    app::EditorText each(lineByLine);
    atOnce.setPlainText(QStringLiteral("old\ntext"));
    lineByLine.setPlainText(QStringLiteral("old\ntext"));
    once.replaceAll(lines);
    each.field::ProgramText::replaceAll(lines);  // clear() and one append() a line
    EXPECT_EQ(atOnce.toPlainText(), lineByLine.toPlainText()) << lines.size();
    ASSERT_EQ(once.count(), static_cast<int>(lines.size()));
    for (int i = 0; i < once.count(); ++i) EXPECT_EQ(once.line(i), lines[i]);
  }
}

}  // namespace
