/*
 * Checks that actions lent to the help and about windows fire on their shortcuts there, even when
 * the focused child has its own use for the key, and that other keys still reach that child. A
 * shared template lends one action at a time, sends its key to the focused widget and counts the
 * triggers.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <memory>

#include "windows/about_box.h"
#include "windows/help_window.h"

namespace {

struct KeyCase {
  QKeyCombination key;
  const char* name;
};

// The main menu's shortcuts; Ctrl+A is also a text box's own "select all".
const KeyCase kMenuKeys[] = {
    {Qt::Key_F1, "F1"},
    {Qt::Key_F4, "F4"},
    {Qt::Key_F9, "F9"},
    {Qt::ControlModifier | Qt::Key_Q, "Ctrl+Q"},
    {Qt::ControlModifier | Qt::Key_A, "Ctrl+A"},
};

template <typename Window>
void expectMenuKeysActIn(Window& window, QWidget* focus) {
  window.showAndRaise();
  // Waiting for exposure would not be enough: keyboard focus and window-wide shortcuts depend on
  // the window being active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  focus->setFocus();
  for (const KeyCase& c : kMenuKeys) {
    SCOPED_TRACE(c.name);
    QAction action;  // a main-window action with its default window-wide context
    action.setShortcut(QKeySequence(c.key));
    window.addForwardedActions({&action});
    QSignalSpy triggered(&action, &QAction::triggered);
    QTest::keyClick(focus, c.key.key(), c.key.keyboardModifiers());
    EXPECT_EQ(triggered.count(), 1);
    window.removeAction(&action);
  }
}

TEST(ForwardedShortcuts, MenuKeysActInTheHelpWindowAndWinOverItsExampleBoxes) {
  windows::HelpWindow help;
  auto* box = help.scrollArea()->widget()->findChild<QPlainTextEdit*>();
  ASSERT_NE(box, nullptr);
  expectMenuKeysActIn(help, box);
  // Ctrl+A was among the keys sent. A selection here would mean that the box had also taken it as
  // "select all".
  EXPECT_FALSE(box->textCursor().hasSelection());
}

TEST(ForwardedShortcuts, MenuKeysActInTheAboutBox) {
  windows::AboutBox about;
  expectMenuKeysActIn(about, about.okButton);
}

TEST(ForwardedShortcuts, OtherKeysStillReachTheExampleBoxes) {
  windows::HelpWindow help;
  QAction undo;
  undo.setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_A));
  help.addForwardedActions({&undo});
  help.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
  auto* box = help.scrollArea()->widget()->findChild<QPlainTextEdit*>();
  box->setFocus();
  box->moveCursor(QTextCursor::End);
  QTest::keyClicks(box, "x");
  // Selects back from the end over the "x" just typed, so the selection cannot be empty if both
  // keys arrived.
  QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_TRUE(box->toPlainText().endsWith("x"));
  EXPECT_TRUE(box->textCursor().hasSelection());
}

}  // namespace
