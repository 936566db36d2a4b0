// Help where the pupil is: Shift+F1 and the context menu open the help at the construct under
// the cursor, the list of completions, the tips on keywords, the editor's context menu, and
// what a message means, reached from the error line and the marked line after a real run.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <memory>

#include "app/editor/completion_popup.h"
#include "app/editor/error_help.h"
#include "app/editor/program_editor.h"
#include "app/window/main_menu.h"
#include "app/window/main_window.h"
#include "app/window/program_windows.h"
#include "files/qt_text.h"
#include "lang/help_topics.h"
#include "lang/message_explanations.h"
#include "lang/messages.h"
#include "main_window_fixture.h"
#include "support/fake_dialogs.h"
#include "support/window_controls.h"
#include "support/work_dir.h"
#include "windows/help_page.h"
#include "windows/help_window.h"

namespace {

using testing_support::MainWindow;

// The program windows as the program builds them, in program mode.
struct Windows {
  // Members are destroyed in reverse order, so the windows go first, while the dialogs they were
  // given and the working directory still exist.
  testing_support::WorkDir dir;
  testing_support::FakeDialogs dialogs;
  std::unique_ptr<app::ProgramWindows> windows;

  explicit Windows(const char* settings = "50 2") {
    dir.write("size.ini", settings);
    windows = std::make_unique<app::ProgramWindows>(dialogs);
    app::MainWindow& main = windows->mainWindow();
    main.show();
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
  }
  app::MainWindow& main() { return windows->mainWindow(); }
  app::ProgramEditor& editor() { return *ui::programEditor(main()); }
  int helpScroll() { return windows->helpWindow().scrollArea()->verticalScrollBar()->value(); }
};

// Key presses for text beyond ASCII, which QTest::keyClicks cannot type; sent where a real key
// goes, the open list of completions first.
QWidget* keyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::focusWidget();
}
void type(const QString& text) {
  for (const QChar c : text) {
    // The target is looked up anew for each character: a letter can open the list of completions,
    // and the next one must then go to the list. The key code carries no meaning here; the
    // character travels as the event's text.
    QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(keyTarget(), key, modifiers);
}

// The cursor at the '|' of a line of the text; the bar itself is not part of the text.
QTextCursor cursorAt(app::ProgramEditor& editor, const QString& markedLine) {
  // Only a whole line matches, letter case included, and the first match wins. For "к|ц" the line
  // sought is "кц", and the bar's index 1 puts the cursor one character after the start of that
  // block.
  const QString line = QString(markedLine).remove(QLatin1Char('|'));
  for (QTextBlock b = editor.document()->begin(); b.isValid(); b = b.next()) {
    if (b.text() != line) continue;
    QTextCursor at(b);
    at.setPosition(b.position() + static_cast<int>(markedLine.indexOf(QLatin1Char('|'))));
    return at;
  }
  ADD_FAILURE() << "no line " << line.toStdString();
  // A missing line has already failed the test; the cursor at the start of the text only lets the
  // caller go on with a valid one.
  return QTextCursor(editor.document());
}

// No two lines are equal, so cursorAt finds exactly the line a case names.
const char* const kWholeLanguage =
    "Процедура Линия\nнач\nПока впереди не край повторять\nнц\nшаг\nкц\nкон\n"
    "Программа Квадрат\nначало\nсделай Линия\nЕсли впереди не край\nто прыжок\nиначе поворот\n"
    "кв\nконец";

struct HelpCase {
  const char* marked;
  int scroll;  // the help window's scroll position after Shift+F1 there
};

// Each case puts the cursor at its bar, presses Shift+F1 and compares the help window's scroll
// position. The text is compared as well, since the key goes to an editor that could have changed
// it.
TEST(HelpAtCursor, ShiftF1OpensTheHelpAtTheConstructUnderTheCursor) {
  // On a branch line the side of the cursor counts: "то| прыжок" leads to the branch at 1305, "то
  // пры|жок" to the command at 1863. A loop header is one construct, whichever of its words the
  // cursor is in, and a procedure's heading and its call share 783.
  const HelpCase cases[] = {
      {"Програ|мма Квадрат", 32},
      {"Программа Квадрат|", 32},
      {"нач|ало", 160},
      {"|конец", 272},
      {"Пока впереди |не край повторять", 408},
      {"нц|", 549},
      {"к|ц", 670},
      {"Процедура Ли|ния", 783},
      {"сделай Линия|", 783},
      {"на|ч", 920},
      {"кон|", 1040},
      {"Если впереди не| край", 1158},
      {"то| прыжок", 1305},
      {"иначе |поворот", 2040},
      {"|иначе поворот", 1418},
      {"кв|", 1533},
      {"ша|г", 1688},
      {"то пры|жок", 1863},
  };
  Windows w;
  app::ProgramEditor& editor = w.editor();
  editor.setPlainText(QString::fromUtf8(kWholeLanguage));
  editor.setFocus();
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.marked);
    editor.setTextCursor(cursorAt(editor, QString::fromUtf8(c.marked)));
    press(Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_TRUE(w.windows->helpWindow().isVisible());
    EXPECT_EQ(w.helpScroll(), c.scroll);
    EXPECT_EQ(editor.toPlainText(), QString::fromUtf8(kWholeLanguage)) << "the key types nothing";
    // Hiding the window makes the visibility check of the next case prove that its own key press
    // opened the help. The main window and the editor must then get activation and focus back, or
    // the next key would miss the editor.
    w.windows->helpWindow().hide();
    w.main().activateWindow();
    editor.setFocus();
  }
}

TEST(HelpAtCursor, TheContextMenuLeadsToTheConstructUnderTheMouse) {
  Windows w;
  app::ProgramEditor& editor = w.editor();
  editor.setPlainText(QString::fromUtf8(kWholeLanguage));
  // The editor's own cursor stays at the start of the text, on the procedure's heading, whose help
  // is at 783. Reaching 670 therefore shows that the menu follows the position under the mouse.
  const QTextCursor under = cursorAt(editor, QStringLiteral("к|ц"));
  std::unique_ptr<QMenu> menu = editor.contextMenu(under, editor.cursorRect(under).center());
  // For an empty menu value(0) gives a null pointer instead of reading past the end, so the check
  // below can report it.
  QAction* first = menu->actions().value(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), QStringLiteral("Справка по команде\tShift+F1"));
  first->trigger();
  EXPECT_TRUE(w.windows->helpWindow().isVisible());
  EXPECT_EQ(w.helpScroll(), 670);
  // The label of "Кц" is in view.
  const QScrollArea& area = *w.windows->helpWindow().scrollArea();
  const QLabel* kc = nullptr;
  for (const QLabel* label : area.widget()->findChildren<QLabel*>()) {
    if (label->text() == QStringLiteral("Кц")) kc = label;
  }
  ASSERT_NE(kc, nullptr);
  // The label's y is compared as a position in the scrolled content, of which the viewport shows
  // the stretch from the scroll value to that value plus its height. Both ends of the label must
  // fall inside it.
  EXPECT_GE(kc->y(), w.helpScroll());
  EXPECT_LE(kc->y() + kc->height(), w.helpScroll() + area.viewport()->height());
}

// The menu's own way of opening the help is unchanged; only the help at the cursor chooses.
TEST(HelpAtCursor, TheMenuStillOpensTheHelpWhereItAlwaysDoes) {
  Windows w;
  w.main().openHelpWindow();
  EXPECT_EQ(w.helpScroll(), 965);
  w.windows->helpWindow().hide();
  w.editor().setPlainText(QStringLiteral("шаг"));
  w.editor().setFocus();
  w.editor().moveCursor(QTextCursor::End);
  press(Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(w.helpScroll(), 1688);
  w.windows->helpWindow().hide();
  w.main().openHelpWindow();
  EXPECT_EQ(w.helpScroll(), 1688) << "the window keeps its place between showings";
  // Shift+F1 on a blank line opens the help where it first opens, not at the last topic.
  w.windows->helpWindow().hide();
  w.editor().setFocus();
  press(Qt::Key_Return);
  press(Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_TRUE(w.windows->helpWindow().isVisible());
  EXPECT_EQ(w.helpScroll(), 965);

  // On a line that is no construct the help opens as the menu opens it.
  Windows fresh;
  fresh.editor().setPlainText(QStringLiteral("привет"));
  fresh.editor().setFocus();
  press(Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(fresh.helpScroll(), 965);
}

// Ends the line the cursor is on and starts a new one at the end of the text.
void newLineAtEnd(app::ProgramEditor& editor) {
  // The key goes to whatever has the focus, so the editor takes it first. The list of completions
  // must be closed here, or Return would go to the list and not break the line.
  editor.setFocus();
  editor.moveCursor(QTextCursor::End);
  press(Qt::Key_Return);
}

// The page's list of added commands comes from the menu itself: every item it tells of is an
// item of the menu with that caption and key, so none can drift from what the menu shows.
TEST(HelpAtCursor, ThePagesAddedCommandsAreTheMenusItemsWithTheirKeys) {
  Windows w;
  QStringList captions;
  QWidget* page = w.windows->helpWindow().scrollArea()->widget();
  for (QLabel* label : page->findChildren<QLabel*>()) {
    if (label->y() > windows::kLanguagePartHeight && label->x() == 8) captions << label->text();
  }
  QStringList fromMenu;
  for (const windows::HelpCommand& command : app::menuHelp()) {
    fromMenu << command.caption;
    EXPECT_FALSE(command.lines.isEmpty()) << command.caption.toStdString();
  }
  ASSERT_FALSE(fromMenu.isEmpty());
  EXPECT_EQ(captions.mid(0, fromMenu.size()), fromMenu);
  int matched = 0;
  for (QAction* a : w.main().menuBar()->findChildren<QAction*>()) {
    if (a->shortcut().isEmpty() && !fromMenu.contains(a->text())) continue;
    const QString told =
        a->shortcut().isEmpty()
            ? a->text()
            : QStringLiteral("%1  (%2)")
                  .arg(a->text(), a->shortcut().toString(QKeySequence::NativeText));
    if (fromMenu.contains(told)) ++matched;
  }
  EXPECT_EQ(matched, fromMenu.size()) << "every row is a menu item as the menu shows it";
  // The two the hand-written list had lost.
  EXPECT_TRUE(fromMenu.contains(QStringLiteral("Исполнитель  (F12)")));
  EXPECT_TRUE(fromMenu.contains(QStringLiteral("Крупно  (F11)")));
}

TEST(Completion, TwoLettersOfferTheWordsAndNothingIsInsertedWithoutAKey) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  app::CompletionPopup& list = *editor.completion();
  editor.setPlainText(QStringLiteral("Программа 1\nначало"));
  newLineAtEnd(editor);
  type(QStringLiteral("п"));
  EXPECT_FALSE(list.isOpen()) << "one letter is not enough";
  type(QStringLiteral("о"));
  ASSERT_TRUE(list.isOpen());
  EXPECT_EQ(list.offeredWords(),
            QStringList({QStringLiteral("поворот"),
                         QStringLiteral("Пока впереди не край повторять … нц … кц")}));
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("Программа 1\nначало\nпо"));
  type(QStringLiteral("в"));
  EXPECT_EQ(list.offeredWords(), QStringList({QStringLiteral("поворот")})) << "narrowed";
  press(Qt::Key_Escape);
  EXPECT_FALSE(list.isOpen());
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("Программа 1\nначало\nпов"));
  EXPECT_TRUE(editor.hasFocus());
}

TEST(Completion, ALoopOrABranchComesWholeWithTheCursorInside) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setPlainText(QStringLiteral("Программа 1\nначало"));
  newLineAtEnd(editor);
  type(QStringLiteral("  Пок"));
  ASSERT_TRUE(editor.completion()->isOpen());
  press(Qt::Key_Return);
  EXPECT_FALSE(editor.completion()->isOpen());
  type(QStringLiteral("шаг"));
  EXPECT_EQ(editor.toPlainText(), QStringLiteral("Программа 1\nначало\n  Пока впереди не край "
                                                 "повторять\n  нц\n    шаг\n  кц"));
  newLineAtEnd(editor);
  type(QStringLiteral("Ес"));
  press(Qt::Key_Down);
  press(Qt::Key_Tab);  // the second word: "Если впереди край"
  type(QStringLiteral("поворот"));
  EXPECT_TRUE(editor.toPlainText().endsWith(QStringLiteral("\nЕсли впереди край\nто поворот\nкв")))
      << editor.toPlainText().toStdString();
  EXPECT_TRUE(editor.hasFocus()) << "Tab chose the word and left the focus where it was";
  // One undo takes the whole template back.
  editor.undo();
  editor.undo();
  EXPECT_TRUE(editor.toPlainText().endsWith(QStringLiteral("\nЕс")))
      << editor.toPlainText().toStdString();
}

TEST(Completion, CtrlSpaceOffersEverythingAndTabWithoutAListMovesOn) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setPlainText(QStringLiteral("Процедура Угол\nнач\nповорот\nкон\nПрограмма 1\nначало"));
  newLineAtEnd(editor);
  press(Qt::Key_Space, Qt::ControlModifier);
  ASSERT_TRUE(editor.completion()->isOpen());
  // Everything that may stand in the program's body: no headers, of the closing words "конец".
  const QStringList offered = editor.completion()->offeredWords();
  EXPECT_EQ(offered.size(), 14);
  EXPECT_TRUE(offered.contains(QStringLiteral("конец")));
  EXPECT_FALSE(offered.contains(QStringLiteral("кон")));
  EXPECT_EQ(editor.completion()->offeredWords().back(), QStringLiteral("сделай Угол"));
  press(Qt::Key_Escape);
  type(QStringLiteral("уг"));
  EXPECT_EQ(editor.completion()->offeredWords(), QStringList({QStringLiteral("сделай Угол")}));
  press(Qt::Key_Return);
  EXPECT_TRUE(editor.toPlainText().endsWith(QStringLiteral("\nсделай Угол")));
  const QString text = editor.toPlainText();
  press(Qt::Key_Tab);
  EXPECT_TRUE(ui::taskText(*w.form)->hasFocus());
  EXPECT_EQ(editor.toPlainText(), text);
}

TEST(Completion, TheReadOnlyEditorOffersNothing) {
  MainWindow w("50 1", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setFocus();
  press(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_FALSE(editor.completion()->isOpen());
}

TEST(KeywordTips, TheMouseOnAKeywordToldWhatItDoes) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  editor.setPlainText(QStringLiteral("Программа Квадрат\nначало\nто  ПРЫЖОК\nконец"));
  const auto pointAt = [&](const char* marked) {
    const QTextCursor at = cursorAt(editor, QString::fromUtf8(marked));
    QTextCursor next = at;
    next.movePosition(QTextCursor::NextCharacter);
    return QPoint((editor.cursorRect(at).center().x() + editor.cursorRect(next).center().x()) / 2,
                  editor.cursorRect(at).center().y());
  };
  EXPECT_EQ(editor.tipAt(pointAt("то  П|РЫЖОК")),
            QStringLiteral("ПРЫЖОК: ЗОЛТ перепрыгивает на одну клетку вперёд, не рисуя линию."));
  EXPECT_EQ(editor.tipAt(pointAt("|то  ПРЫЖОК")),
            files::toQString(lang::keywordMeaning(lang::kThen)));
  EXPECT_EQ(editor.tipAt(pointAt("Программа Кв|адрат")), QString()) << "a name is no keyword";
  EXPECT_EQ(editor.tipAt(pointAt("то | ПРЫЖОК")), QString()) << "nor a space between two";
}

// No caption shows a key that does something else in the window: Ctrl+A is the undo of the
// executor's last command there, not "select all".
TEST(EditorContextMenu, ShowsNoKeyThatDoesSomethingElse) {
  MainWindow w("50 2", true);
  app::ProgramEditor& editor = *ui::programEditor(*w.form);
  std::unique_ptr<QMenu> menu = editor.contextMenu(editor.textCursor(), QPoint(5, 5));
  QStringList windowKeys;
  for (const QAction* a : w.form->menuBar()->findChildren<QAction*>()) {
    if (!a->shortcut().isEmpty()) windowKeys << a->shortcut().toString(QKeySequence::NativeText);
  }
  ASSERT_TRUE(windowKeys.contains(QStringLiteral("Ctrl+A")));
  int keysShown = 0;
  for (const QAction* a : menu->actions()) {
    const QString key = a->text().section(QLatin1Char('\t'), 1);
    SCOPED_TRACE(a->text().toStdString());
    EXPECT_FALSE(windowKeys.contains(key));
    keysShown += !key.isEmpty();
  }
  EXPECT_GE(keysShown, 3) << "the editor's own keys stay: Shift+F1, copy, paste";
}

// Runs the text in the window until the run ends.
void runToEnd(app::MainWindow& form, const std::string& program) {
  ui::programEditor(form)->setPlainText(files::toQString(program));
  form.runProgram();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.running(); }, 20000));
}

TEST(ErrorExplanation, AfterARealRunTheErrorLineLeadsToWhatTheMessageMeans) {
  MainWindow w("50 2", true);
  app::MainWindow& form = *w.form;
  const lang::MessageExplanation& nine = *lang::messageExplanation(9);
  runToEnd(form, nine.wrong);
  ASSERT_TRUE(ui::errorLine(form)->text().startsWith(QStringLiteral("[Ошибка 9]")));
  auto* help = ui::errorLine(form)->findChild<app::ErrorHelp*>();
  ASSERT_NE(help, nullptr) << "the error line is wired";
  EXPECT_TRUE(help->explainAction()->isVisible());

  QTest::mouseDClick(ui::errorLine(form), Qt::LeftButton);
  app::ErrorExplanationWindow* window = help->window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Что значит ошибка 9"));
  EXPECT_EQ(window->messageLabel()->text(), ui::errorLine(form)->text());
  EXPECT_EQ(window->meaningLabel()->text(), files::toQString(nine.meaning));
  EXPECT_EQ(window->wrongExample()->toPlainText(), files::toQString(nine.wrong));
  EXPECT_EQ(window->rightExample()->toPlainText(), files::toQString(nine.right));
  window->hide();

  // Enter in the error line, and its "?" button, open it too.
  ui::errorLine(form)->setFocus();
  QTest::keyClick(ui::errorLine(form), Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());
  window->hide();
  help->explainAction()->trigger();
  EXPECT_TRUE(window->isVisible());

  // The marked line's tip tells the same.
  app::ProgramEditor& editor = *ui::programEditor(form);
  ASSERT_TRUE(editor.markedLine());
  const QTextCursor lineStart(editor.document()->findBlockByNumber(*editor.markedLine()));
  const QString tip = editor.tipAt(editor.cursorRect(lineStart).center() + QPoint(3, 0));
  EXPECT_TRUE(tip.contains(files::toQString(lang::keywordMeaning(lang::kLoopHeader))));
  EXPECT_TRUE(tip.contains(files::toQString(nine.meaning).toHtmlEscaped()));

  // A new run that passes clears the message: nothing to explain.
  runToEnd(form, nine.right);
  EXPECT_TRUE(ui::errorLine(form)->text().isEmpty());
  EXPECT_FALSE(help->explainAction()->isVisible());
  for (const QToolButton* button : ui::errorLine(form)->findChildren<QToolButton*>()) {
    EXPECT_FALSE(button->isVisible()) << "no button in an empty error line";
  }
  EXPECT_FALSE(help->explain());
}

// The wrong programs that stop while they run get their message from a real run; the right
// ones run clean.
TEST(ErrorExplanation, TheRunTimeExamplesStopWithTheirMessageAndTheRightOnesRunClean) {
  MainWindow w("50 2", true);
  int run = 0;
  for (std::uint16_t kind = 1; kind <= lang::kLastErrorKind; ++kind) {
    const lang::MessageExplanation& e = *lang::messageExplanation(kind);
    if (e.example != lang::MessageExplanation::Example::kRun) continue;
    SCOPED_TRACE(kind);
    runToEnd(*w.form, e.wrong);
    EXPECT_EQ(w.form->lesson().state().error.kind, kind);
    runToEnd(*w.form, e.right);
    EXPECT_EQ(ui::errorLine(*w.form)->text(), QString());
    ++run;
  }
  EXPECT_EQ(run, 3);
}

}  // namespace
