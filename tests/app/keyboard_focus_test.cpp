// The keyboard never gets caught: Tab and Shift+Tab walk every control in both modes and come
// back round, each control shows when it has the focus, and the task text can be read and
// copied but not typed into.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include "app/window/main_window.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

using testing_support::MainWindow;

struct Walk {
  const char* settings;
  QStringList order;  // object names, from the first control on
};

const Walk kWalks[] = {
    {"25 1",
     {"stepButton", "turnButton", "jumpButton", "markerOverlay", "errorLine", "programEditor",
      "taskText"}},
    {"25 2", {"runButton", "markerOverlay", "errorLine", "programEditor", "taskText"}},
};

QString focusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QStringLiteral("(none)");
}

TEST(KeyboardFocus, TabAndShiftTabWalkEveryControlAndComeBackRound) {
  for (const Walk& walk : kWalks) {
    SCOPED_TRACE(walk.settings);
    MainWindow w(walk.settings, true);
    auto* first = w.form->findChild<QWidget*>(walk.order.front());
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    QStringList forwards;
    for (qsizetype i = 0; i < walk.order.size(); ++i) {
      forwards << focusName();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(forwards, walk.order);
    EXPECT_EQ(focusName(), walk.order.front()) << "round to the first again";

    QStringList backwards;
    for (qsizetype i = 0; i < walk.order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      backwards.prepend(focusName());
    }
    EXPECT_EQ(backwards, walk.order);
  }
}

// Reached by Tab, as a pupil reaches it: some styles show the focus only after a key moved it.
TEST(KeyboardFocus, EveryControlShowsThatItHasTheFocus) {
  for (const Walk& walk : kWalks) {
    SCOPED_TRACE(walk.settings);
    MainWindow w(walk.settings, true);
    w.form->findChild<QWidget*>(walk.order.back())->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    for (const QString& name : walk.order) {
      SCOPED_TRACE(name.toStdString());
      auto* control = w.form->findChild<QWidget*>(name);
      ASSERT_NE(control, nullptr);
      ASSERT_TRUE(control->hasFocus());
      const QImage focused = control->grab().toImage();
      QTest::keyClick(control, Qt::Key_Tab);
      ASSERT_FALSE(control->hasFocus());
      EXPECT_NE(control->grab().toImage(), focused);
    }
  }
}

TEST(KeyboardFocus, TheTaskTextIsSelectedAndCopiedButNotChanged) {
  MainWindow w("25 2", true);
  QPlainTextEdit& task = *ui::taskText(*w.form);
  const QString text = task.toPlainText();
  ASSERT_FALSE(text.isEmpty());
  task.setFocus(Qt::TabFocusReason);
  QTest::keyClicks(&task, "Z\t");
  EXPECT_EQ(task.toPlainText(), text);
  task.setFocus(Qt::TabFocusReason);
  QTest::keyClick(&task, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(&task, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&task, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), text);
}

}  // namespace
