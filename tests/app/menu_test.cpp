#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/form1.h"
#include "main_window_fixture.h"
#include "windows/help_window.h"

namespace {


QAction* item(app::TForm1& form, const char* name) {
  return form.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

struct MenuRow {
  const char* menu;
  const char* name;
  const char* caption;
  const char* shortcut;
};

TEST(MainMenu, HasEveryItemWithItsCaptionAndShortcut) {
  testing_support::MainWindow w("25 1");
  app::TForm1& form = *w.form;
  const MenuRow rows[] = {
      {"N1", "N12", "Сохранить", "F1"},
      {"N1", "N6", "Сохранить Как...", "F2"},
      {"N1", "N7", "Загрузить", "F3"},
      {"N1", "N15", "Новая  программа", "F4"},
      {"N1", "N5", "Настройки", "Ctrl+Q"},
      {"N1", "N14", "Интерпритировать", "F9"},
      {"N3", "N8", "Отменить последнее действие", "Ctrl+A"},
      {"N16", "N20", "Нет задачи", ""},
      {"N2", "N9", "Разработчики", ""},
      {"N2", "N10", "Помощ отмороженным", ""},
      {"N4", "N17", "Задача №1", ""},
      {"N4", "N191", "Задача №19", ""},
      {"N21", "N201", "Задача №20", ""},
      {"N21", "N2112", "Задача №32", ""},
      {"N21", "N339", "Задача №41", ""},
  };
  for (const MenuRow& r : rows) {
    QAction* a = item(form, r.name);
    ASSERT_NE(a, nullptr) << r.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(r.caption)) << r.name;
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut))) << r.name;
    auto* menu = form.menuBar()->findChild<QMenu*>(QString::fromLatin1(r.menu));
    ASSERT_NE(menu, nullptr) << r.menu;
    EXPECT_TRUE(menu->actions().contains(a)) << r.name << " in " << r.menu;
  }
  QStringList top;
  for (QAction* a : form.menuBar()->actions()) top << a->text();
  EXPECT_EQ(top, (QStringList{"Фаил", "Правка", "Задачи", "Информация"}));
  const auto* manual = form.menuBar()->findChild<QMenu*>("N4");
  const auto* program = form.menuBar()->findChild<QMenu*>("N21");
  EXPECT_EQ(manual->actions().size(), 19);
  EXPECT_EQ(program->actions().size(), 22);
  EXPECT_TRUE(item(form, "N11")->isSeparator());
  EXPECT_TRUE(item(form, "N19")->isSeparator());
}

struct ShownWindow : testing_support::MainWindow {
  explicit ShownWindow(const char* settings) : MainWindow(settings, true) {}
  QStringList lines() const { return form->Rich1->toPlainText().split('\n'); }
};

TEST(MainMenu, NewProgramAsksAndOnlyOkResets) {
  ShownWindow w("25 1");
  w.form->Button1Click();
  w.dialogs.answers = {false};
  QTest::keyClick(w.form->Rich1, Qt::Key_F4);
  ASSERT_EQ(w.dialogs.questions.size(), 1);
  EXPECT_EQ(w.dialogs.questions[0],
            QStringLiteral("При создании нового проекта все не сохраненые данные будут потеряны."));
  EXPECT_EQ(w.lines().size(), 4);
  EXPECT_EQ(w.form->world().penPos(), QPoint(50, 375));

  w.dialogs.answers = {true};
  QTest::keyClick(w.form->Rich1, Qt::Key_F4);
  EXPECT_EQ(w.lines(), (QStringList{"программа 123", "начало", "конец"}));
  EXPECT_EQ(w.form->world().penPos(), QPoint(25, 375));
}

TEST(MainMenu, F9RunsAlsoInManualModeWhereTheRunButtonIsHidden) {
  ShownWindow w("25 1");
  w.form->Button1Click();
  w.form->Button1Click();
  w.form->world().resetField();  // forget the drawing; the replay must bring it back
  QTest::keyClick(w.form.get(), Qt::Key_F9);
  EXPECT_TRUE(w.form->Button4->isHidden());
  EXPECT_EQ(w.form->world().penPos(), QPoint(75, 375));
  EXPECT_EQ(w.lines().size(), 5) << "the replay records nothing";
}

TEST(MainMenu, CtrlAInTheEditorUndoesInsteadOfSelecting) {
  ShownWindow w("25 1");
  w.form->Button1Click();
  w.form->Button2Click();
  w.form->Rich1->setFocus();
  QTest::keyClick(w.form->Rich1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(w.lines(), (QStringList{"программа 123", "начало", "шаг", "конец"}));
  EXPECT_FALSE(w.form->Rich1->textCursor().hasSelection());
  EXPECT_EQ(w.form->world().Heading, 2);
  EXPECT_EQ(w.form->world().WorkMode, 1);
}

TEST(MainMenu, ShortcutsReachTheMainWindowFromTheHelpWindow) {
  ShownWindow w("25 1");
  windows::TForm4 help;
  w.form->showHelp = [&] { help.showAndRaise(); };
  w.form->N10Click();
  help.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
  w.dialogs.answers = {false};
  QTest::keyClick(&help, Qt::Key_F4);
  EXPECT_EQ(w.dialogs.questions.size(), 1);
}

TEST(MainMenu, AFailingCommandShowsOneErrorBoxAndTheWindowGoesOn) {
  ShownWindow w("25 2");
  item(*w.form, "N71")->trigger();  // task 7, but there is no task folder here
  ASSERT_EQ(w.dialogs.errors.size(), 1);
  EXPECT_TRUE(w.dialogs.errors[0].endsWith('.'));
  EXPECT_TRUE(w.form->Memo1->toPlainText().isEmpty());
  EXPECT_FALSE(w.form->Label4->isHidden());
  item(*w.form, "N20")->trigger();
  EXPECT_EQ(w.form->Memo1->toPlainText(), QStringLiteral("Задача не выбрана"));
}

}  // namespace

namespace {

TEST(MainMenu, SaveAsThenLoadBringsTheDrawingBack) {
  ShownWindow w("25 1");
  for (int i = 0; i < 3; ++i) w.form->Button1Click();
  w.form->Button2Click();
  w.form->Button1Click();
  const QStringList drawn = w.lines();
  const QImage picture = w.form->world().canvas().image().copy();
  const QString file = w.dir.path() + QStringLiteral("/Лесенка.zlt");

  w.dialogs.saveChoice = file;
  item(*w.form, "N6")->trigger();
  EXPECT_EQ(w.form->Label1->text(), QStringLiteral("Лесенка"));
  EXPECT_EQ(w.dialogs.proposedNames, QStringList{"Мой проект1.zlt"});

  w.dialogs.answers = {true, true};  // the new program, then the load
  item(*w.form, "N15")->trigger();
  ASSERT_EQ(w.lines().size(), 3);
  w.dialogs.openChoice = file;
  item(*w.form, "N7")->trigger();
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(w.lines(), drawn);
  EXPECT_EQ(w.form->world().canvas().image(), picture) << "the manual-mode load replays";
  EXPECT_EQ(w.form->world().penPos(), QPoint(100, 350));
  EXPECT_EQ(w.dir.read("size.ini"), QByteArray("25 1"));
}

}  // namespace
