// The program editor inside the main window: entry numbers, the line at fault, the check
// while typing, colours, Tab, text that can be saved, the recording in view, the title.
#include "app/editor/program_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <optional>

#include "app/editor/entry_margin.h"
#include "app/editor/program_highlighter.h"
#include "app/editor/typing_check.h"
#include "app/window/main_window.h"
#include "app/window/title_label.h"
#include "files/qt_text.h"
#include "lang/line_parts.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

using testing_support::MainWindow;

// Key presses for text beyond ASCII, which QTest::keyClicks cannot type.
void type(QWidget* widget, const QString& text) {
  // The letter travels as the text of the event, with no real key code. One event goes out for
  // each UTF-16 unit, so a character made of two units would arrive split.
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// The (editor line, number) pairs the margin shows over its whole height.
std::vector<std::pair<int, std::size_t>> marginNumbers(const app::ProgramEditor& editor) {
  // Covers what the viewport shows at the moment: entries scrolled out of sight are missing, so
  // the programs compared this way must be short.
  std::vector<std::pair<int, std::size_t>> out;
  for (const auto& n : editor.margin()->numbersInView(0, editor.viewport()->height())) {
    out.emplace_back(n.line, n.number);
  }
  return out;
}

TEST(ProgramEditor, MarginNumbersOnlyLinesThatMakeEntries) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setPlainText("программа 1\n\n   \nначало\n\tшаг\n\nконец\n\n");
  using Pairs = std::vector<std::pair<int, std::size_t>>;
  EXPECT_EQ(marginNumbers(editor), (Pairs{{0, 1}, {3, 2}, {4, 3}, {6, 4}}));

  // Typing into a blank line numbers it and every entry after it moves up by one.
  QTextCursor blank(editor.document()->findBlockByNumber(1));
  blank.insertText("шаг");
  EXPECT_EQ(marginNumbers(editor), (Pairs{{0, 1}, {1, 2}, {3, 3}, {4, 4}, {6, 5}}));
  // Joining two lines and splitting one keep the map in step.
  QTextCursor join(editor.document()->findBlockByNumber(0));
  join.movePosition(QTextCursor::EndOfBlock);
  join.deleteChar();
  EXPECT_EQ(marginNumbers(editor), (Pairs{{0, 1}, {2, 2}, {3, 3}, {5, 4}}));
  join.insertText("\n\n");
  EXPECT_EQ(marginNumbers(editor), (Pairs{{0, 1}, {2, 2}, {4, 3}, {5, 4}, {7, 5}}));
}

TEST(ProgramEditor, MarginTakesItsWidthFromInsideTheEditor) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  EXPECT_EQ(editor.geometry(), QRect(8, 24, 225, 433));
  const int twoDigits = editor.margin()->width();
  EXPECT_GT(twoDigits, 0);
  // The margin lies inside the frame: the viewport starts exactly one margin width after the
  // contents do.
  EXPECT_EQ(editor.viewport()->x() - editor.contentsRect().x(), twoDigits);
  editor.setPlainText(QString("шаг\n").repeated(1200));
  EXPECT_GT(editor.margin()->width(), twoDigits) << "four digits need more room";
  // The wider margin takes its room from the text, not from the controls beside the editor.
  EXPECT_EQ(editor.geometry(), QRect(8, 24, 225, 433));
}

struct FaultCase {
  const char* name;
  const char* text;
  const char* errorLine;          // "" when the run passes
  std::optional<int> markedLine;  // the editor line marked; none for the whole list
};

// Blank lines and lines of spaces before the fault, so entry and editor line numbers differ.
const FaultCase kFaultCases[] = {
    {"CheckOfOneLine", "программа 1\n\n  \nначало\n\nшагни\nконец",
     R"([Ошибка 1] В строке №3-"Неверная команда или синтаксис!")", 5},
    {"NeighbourRuleNamesTheHeader", "\n\nпрограмма 1\n\nшаг\nконец",
     R"([Ошибка 3] В строке №1-"Не обьевлено начало програмы!")", 2},
    {"BlockEndReportNamesTheEnd",
     "программа 1\nначало\n\nпока впереди не край повторять\nнц\n\nшаг\n\nконец",
     R"([Ошибка 10] В строке №6-"Не обьявлен конец цикла")", 8},
    {"RunTimeStopNamesTheLoop",
     "программа 1\n\nначало\n\nпока впереди не край повторять\nнц\nкц\nконец",
     R"([Ошибка 15] В строке №3-"Этот цикл никогда не дойдёт до края!")", 4},
    {"NoEndNamesNoLine", "программа 1\n\nначало\n",
     R"([Ошибка 4] В строке №3-"Не обьевлен конец програмы!")", std::nullopt},
    {"NoHeaderNamesNoLine", "\nшаг\nконец", R"([Ошибка 2] В строке №1-"Не обьявлена программа!")",
     std::nullopt},
    {"CleanRunMarksNothing", "программа 1\n\nначало\nшаг\nконец", "", std::nullopt},
};

TEST(ProgramEditor, ARunMarksTheLineItsMessageNamesAndMovesTheCursorThere) {
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    // A new window for each case, so no mark or cursor position is left from the one before.
    MainWindow w("50 2", true);
    app::ProgramEditor& editor = *ui::programEditor(*w.form);
    editor.setPlainText(QString::fromUtf8(c.text));
    // Starts the cursor away from the faults, so finding it on the marked line proves that the run
    // moved it.
    editor.moveCursor(QTextCursor::End);
    w.form->runProgram();
    w.form->finishRunNow();
    EXPECT_EQ(testing_support::errorText(*w.form), QString::fromUtf8(c.errorLine));
    EXPECT_EQ(editor.markedLine(), c.markedLine);
    // When nothing is marked, the place of the cursor is left unchecked.
    if (c.markedLine) {
      EXPECT_EQ(editor.textCursor().blockNumber(), *c.markedLine);
      EXPECT_EQ(editor.textCursor().positionInBlock(), 0);
    }
  }
}

TEST(ProgramEditor, TheMarkGoesAtAnEditOfItsLineOrTheNextRunAndTheErrorLineLeadsBack) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setPlainText("программа 1\nначало\n\nшагни\nконец\n");
  w.form->runProgram();
  w.form->finishRunNow();
  ASSERT_EQ(editor.markedLine(), 3);

  QTextCursor other(editor.document()->findBlockByNumber(0));
  other.insertText("\n");  // a line above: the mark moves down with its line
  EXPECT_EQ(editor.markedLine(), 4);
  QTextCursor(editor.document()->findBlockByNumber(1)).insertText("  ");
  EXPECT_EQ(editor.markedLine(), 4) << "an edit of another line leaves it";

  // Takes the cursor away from the fault first, so only the click can bring it back.
  editor.moveCursor(QTextCursor::Start);
  QTest::mouseClick(ui::errorLine(*w.form), Qt::LeftButton);
  EXPECT_EQ(editor.textCursor().blockNumber(), 4);
  EXPECT_TRUE(editor.hasFocus());

  // This cursor serves for the rest of the test: it follows its line through the edits, and the
  // runs leave the text alone.
  QTextCursor fault(editor.document()->findBlockByNumber(4));
  fault.movePosition(QTextCursor::EndOfBlock);
  // Leaves "шагн", still no command: the mark goes because the line was edited, not because it was
  // put right.
  fault.deletePreviousChar();
  EXPECT_EQ(editor.markedLine(), std::nullopt) << "an edit of the line itself";
  editor.moveCursor(QTextCursor::Start);
  QTest::mouseClick(ui::errorLine(*w.form), Qt::LeftButton);
  EXPECT_EQ(editor.textCursor().blockNumber(), 4) << "the error line still leads there";

  // Makes the line "шагни" again; the mark comes back only with the run that follows.
  fault.insertText("и");
  w.form->runProgram();
  w.form->finishRunNow();
  EXPECT_EQ(editor.markedLine(), 4);
  fault.select(QTextCursor::LineUnderCursor);
  fault.insertText("шаг");
  w.form->runProgram();
  w.form->finishRunNow();
  EXPECT_EQ(editor.markedLine(), std::nullopt) << "the next run";
  EXPECT_TRUE(testing_support::errorText(*w.form).isEmpty());

  fault.select(QTextCursor::LineUnderCursor);
  fault.insertText("шагни");
  w.form->runProgram();
  w.form->finishRunNow();
  ASSERT_EQ(editor.markedLine(), 4);
  // Replaces the document, so the line that the mark and the message belonged to is gone.
  editor.setPlainText("программа 1\nначало\nконец");
  EXPECT_EQ(editor.markedLine(), std::nullopt);
  editor.moveCursor(QTextCursor::End);
  QTest::mouseClick(ui::errorLine(*w.form), Qt::LeftButton);
  EXPECT_EQ(editor.textCursor().blockNumber(), 2) << "the old message names no line of a new text";
}

TEST(ProgramEditor, TheRunningLineIsMarkedApartFromTheFault) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setPlainText("программа 1\nначало\nшагни\nконец");
  w.form->runProgram();
  w.form->finishRunNow();
  editor.setRunningLine(1);
  EXPECT_EQ(editor.runningLine(), 1);
  EXPECT_EQ(editor.markedLine(), 2);
  EXPECT_EQ(editor.extraSelections().size(), 2);
  editor.clearRunningLine();
  EXPECT_EQ(editor.runningLine(), std::nullopt);
  EXPECT_EQ(editor.markedLine(), 2);
  EXPECT_EQ(editor.extraSelections().size(), 1);
}

// The check comes only after a pause in typing, so this handles events until the underline is as
// asked or 3 seconds are over. Waiting for no line returns at once if nothing is underlined yet,
// so it proves a removal only after an underline has been seen.
bool waitForUnderline(const app::ProgramEditor& editor, std::optional<int> line) {
  return QTest::qWaitFor([&] { return editor.underlinedLine() == line; }, 3000);
}

TEST(ProgramEditor, TheCheckWhileTypingUnderlinesTheLineAtFaultAndNothingElse) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  // Runs the starting program first, to have a title and an empty error line to compare with. The
  // new text has another header, so a check that set the title would be noticed.
  w.form->runProgram();
  w.form->finishRunNow();
  const QString title = ui::titleLabel(*w.form)->title();
  editor.setFocus();
  editor.setPlainText("программа Новая\n\nначало\n\nшаг\nконец");
  QTextCursor line(editor.document()->findBlockByNumber(4));
  line.movePosition(QTextCursor::EndOfBlock);
  editor.setTextCursor(line);
  type(&editor, QStringLiteral("ни"));
  ASSERT_TRUE(waitForUnderline(editor, 4));
  EXPECT_EQ(editor.underlineMessage(),
            QStringLiteral(R"([Ошибка 1] В строке №3-"Неверная команда или синтаксис!")"));
  EXPECT_TRUE(testing_support::errorText(*w.form).isEmpty()) << "the error line is the run's";
  EXPECT_EQ(ui::titleLabel(*w.form)->title(), title) << "and so is the title";
  EXPECT_EQ(w.form->world().penPos(), QPoint(50, 350)) << "nothing runs";

  // Two presses take back the two letters and leave "шаг".
  QTest::keyClick(&editor, Qt::Key_Backspace);
  QTest::keyClick(&editor, Qt::Key_Backspace);
  ASSERT_TRUE(waitForUnderline(editor, std::nullopt)) << "the fixed line loses its underline";
  EXPECT_TRUE(editor.underlineMessage().isEmpty());
}

TEST(ProgramEditor, NothingIsCheckedWhileTheEditorIsReadOnly) {
  MainWindow w("50 1", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  // Read-only stops the user's typing but not this call, so the editor does hold a line at fault.
  editor.setPlainText("программа 1\nначало\nшагни\nконец");
  // An underline that must not come cannot be waited for, so the test lets three typing pauses go
  // by, time enough for a check to show itself.
  QTest::qWait(3 * app::TypingCheck::kPauseMs);
  EXPECT_EQ(editor.underlinedLine(), std::nullopt);
}

TEST(ProgramEditor, TabMovesTheFocusAndInsertsNothing) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setFocus();
  const QString before = editor.toPlainText();
  // The order of focus is the error line, the editor, the task text: Tab goes on to the last,
  // Shift+Tab back to the first.
  QTest::keyClick(&editor, Qt::Key_Tab);
  EXPECT_EQ(editor.toPlainText(), before);
  EXPECT_TRUE(ui::taskText(*w.form)->hasFocus());
  editor.setFocus();
  QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(ui::errorLine(*w.form)->hasFocus());
  EXPECT_EQ(editor.toPlainText(), before);
}

// The formats the highlighter gave the characters of an editor line, one per character.
std::vector<QTextCharFormat> formatsOf(const app::ProgramEditor& editor, int line) {
  const QTextBlock block = editor.document()->findBlockByNumber(line);
  // length() counts the line end too, so "шаг" gets four places. Characters outside the
  // highlighter's ranges keep a default format, which is how the tests recognise plain text.
  std::vector<QTextCharFormat> out(static_cast<std::size_t>(block.length()));
  for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
    for (int i = r.start; i < r.start + r.length; ++i) out[static_cast<std::size_t>(i)] = r.format;
  }
  return out;
}

TEST(ProgramEditor, KeywordLinesAreColouredAsTheCheckSeesThem) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setPlainText(
      "ПОКА впереди не край ПОВТОРЯТЬ\nПока впереди не край повторять\nто ШАГ\nПрограмма Дом\n"
      "ПОКА ВПЕРЕДИ НЕ КРАЙ ПОВТОРЯТЬ\nшаг\tшаг");
  // The expected formats come from the highlighter itself, so other colours do not break the test,
  // only a word taken for the wrong kind.
  const auto control = app::ProgramHighlighter::formatOf(int(lang::WordKind::kControl));
  const auto command = app::ProgramHighlighter::formatOf(int(lang::WordKind::kCommand));
  const auto structure = app::ProgramHighlighter::formatOf(int(lang::WordKind::kStructure));
  const auto name = app::ProgramHighlighter::formatOf(int(lang::WordKind::kName));
  for (int line : {0, 1}) {
    const auto f = formatsOf(editor, line);
    EXPECT_EQ(f[0], control) << line;
    // Character 29 is the last letter of "повторять": 21 characters come before the word and it
    // has 9.
    EXPECT_EQ(f[29], control) << line;
  }
  const auto then = formatsOf(editor, 2);
  EXPECT_EQ(then[0], control);
  EXPECT_EQ(then[3], command);
  const auto header = formatsOf(editor, 3);
  EXPECT_EQ(header[0], structure);
  // "Программа" takes places 0 to 8 and the blank place 9, so the name starts at 10.
  EXPECT_EQ(header[10], name);
  EXPECT_EQ(formatsOf(editor, 4)[0], QTextCharFormat()) << "Й stays a capital: no keyword";
  const auto tab = formatsOf(editor, 5);
  EXPECT_EQ(tab[3], app::ProgramHighlighter::tabFormat()) << "a pasted tab shows";
  EXPECT_EQ(tab[0], QTextCharFormat()) << "and its line is no keyword";
}

TEST(ProgramEditor, SoftLineBreaksBecomeLinesAndUnsavableCharactersShowAsSaved) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setFocus();
  editor.clear();
  type(&editor, QStringLiteral("шаг"));
  // Shift+Return would normally put a soft break inside the line instead of starting a new one.
  QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
  type(&editor, QStringLiteral("прыжок \u2713"));
  // Brings in both Unicode separators, a character of two UTF-16 units, which must become a single
  // "?", and the euro sign, which Windows-1251 has and which therefore stays.
  QApplication::clipboard()->setText(QStringLiteral("\nа\u2028б\u2029в 😀 €"));
  editor.paste();
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("шаг\nпрыжок ?\nа\nб\nв ? €"));
  // toPlainText() shows a soft break as a line end too, so only the number of blocks proves that
  // they became real lines.
  EXPECT_EQ(editor.document()->blockCount(), 5);
  EXPECT_EQ(w.form->programText().count(), 5);
  EXPECT_EQ(w.form->programText().line(4), files::toCoreText(QStringLiteral("в ? €")));
}

TEST(ProgramEditor, RecordingAndUndoKeepTheLastLinesInView) {
  MainWindow w("10 1", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  // The last visible line must be the last of the document and must fit in whole; one pixel is
  // allowed for rounding.
  const auto lastLineShown = [&] {
    const auto shown = editor.visibleLines(0, editor.viewport()->height());
    return !shown.empty() && shown.back().line >= editor.document()->blockCount() - 1 &&
           shown.back().top + shown.back().height <= editor.viewport()->height() + 1;
  };
  for (int i = 0; i < 40; ++i) {
    // A turn leaves the pen where it is, so no edge can stop one of the 40 commands and each adds
    // its line.
    w.form->turn();
    ASSERT_TRUE(lastLineShown()) << "after command " << i + 1;
  }
  // Scrolls to the top, so that the undo itself has to bring the end back into view.
  editor.verticalScrollBar()->setValue(0);
  w.form->undoLastCommand();
  w.form->finishRunNow();
  // Three lines of the empty program and 40 turns, less the one undone: 42.
  EXPECT_EQ(editor.document()->blockCount(), 42);
  EXPECT_TRUE(lastLineShown());
}

TEST(TitleLabel, ShowsTheWholeTitleAsPlainTextOrEndsInAnEllipsis) {
  MainWindow w("50 2", true);
  app::TitleLabel& label = *ui::titleLabel(*w.form);
  const QRect start = label.geometry();
  EXPECT_EQ(start, QRect(448, 0, 120, 20));

  // A label left to guess the format would take this for markup and show a bold x without the
  // tags.
  w.form->setTitle(std::string("<b>x</b>"));
  EXPECT_EQ(label.textFormat(), Qt::PlainText);
  EXPECT_EQ(label.text(), QStringLiteral("<b>x</b>"));

  const QString longer = QStringLiteral("РисуемБольшойКрасивыйДомик");
  label.setTitle(longer);
  EXPECT_EQ(label.text(), longer);
  EXPECT_GT(label.width(), 120);
  // The label may grow past its 120 pixels, but only to the right and not over the task text.
  EXPECT_LE(label.geometry().right(), ui::taskText(*w.form)->x());
  EXPECT_TRUE(label.toolTip().isEmpty());

  // Three times the name is more than the free room holds, so the label cuts it and keeps the
  // whole in the tool tip.
  const QString tooLong = longer.repeated(3);
  w.form->setTitle(files::toCoreText(tooLong));
  EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
  EXPECT_EQ(label.toolTip(), tooLong);
  EXPECT_LT(label.geometry().right(), ui::taskText(*w.form)->x());
  // Only the width follows the title; the corner and the height stay fixed.
  EXPECT_EQ(label.pos(), start.topLeft());
  EXPECT_EQ(label.height(), 20);
  EXPECT_EQ(w.form->title(), files::toCoreText(tooLong)) << "saving uses the whole title";
}

}  // namespace
