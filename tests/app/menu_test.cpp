/*
 * Checks the main menu from both sides: what it holds, by walking its actions, and what its
 * commands do, by triggering them or pressing their keys. Actions and menus are found by object
 * name, so those names are part of what the tests rely on. Tests with key presses use ShownWindow,
 * since shortcuts act only with an active window, and queue the answers to questions in the fake
 * dialogs before the command that asks. Commands that replay a program need finishRunNow() before
 * the field is compared.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "app/window/main_window.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"
#include "windows/about_box.h"
#include "windows/help_window.h"

namespace {

// Searches the whole tree below the menu bar, submenus included. An unknown name gives null, which
// the table test checks before it goes on.
QAction* item(app::MainWindow& form, const char* name) {
  return form.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

// menu and name are object names, caption is the exact text on screen, and an empty shortcut means
// the item must have none.
struct MenuRow {
  const char* menu;
  const char* name;
  const char* caption;
  const char* shortcut;
};

TEST(MainMenu, HasEveryItemWithItsCaptionAndShortcut) {
  testing_support::MainWindow w("25 1");
  app::MainWindow& form = *w.form;
  const MenuRow rows[] = {
      {"fileMenu", "saveAction", "Сохранить", "F1"},
      {"fileMenu", "saveAsAction", "Сохранить Как...", "F2"},
      {"fileMenu", "loadAction", "Загрузить", "F3"},
      {"fileMenu", "newProgramAction", "Новая  программа", "F4"},
      {"fileMenu", "settingsAction", "Настройки", "Ctrl+Q"},
      {"fileMenu", "runAction", "Интерпритировать", "F9"},
      {"fileMenu", "savePictureAction", "Сохранить рисунок…", "Ctrl+E"},
      {"fileMenu", "printAction", "Печать…", "Ctrl+P"},
      {"editMenu", "undoAction", "Отменить последнее действие", "Ctrl+A"},
      {"tasksMenu", "noTaskAction", "Нет задачи", ""},
      {"tasksMenu", "checkAction", "Проверить", "F7"},
      {"tasksMenu", "saveAsTaskAction", "Сохранить как задачу…", ""},
      {"tasksMenu", "editTaskAction", "Изменить задачу…", ""},
      {"tasksMenu", "classFolderAction", "Папка класса…", ""},
      {"tasksMenu", "checkClassAction", "Проверить класс…", ""},
      {"fileMenu", "handInAction", "Сдать работу", ""},
      {"infoMenu", "aboutAction", "Разработчики", ""},
      {"infoMenu", "helpAction", "Помощ отмороженным", ""},
      {"manualTasksMenu", "taskAction1", "Задача №1", ""},
      {"manualTasksMenu", "taskAction19", "Задача №19", ""},
      {"programTasksMenu", "taskAction20", "Задача №20", ""},
      {"programTasksMenu", "taskAction32", "Задача №32", ""},
      {"programTasksMenu", "taskAction41", "Задача №41", ""},
      {"runMenu", "stopAction", "Стоп", "Esc"},
      {"runMenu", "nextLineAction", "Следующая строка", "F8"},
      {"runMenu", "speedNoDelayAction", "Без задержки", ""},
      {"runMenu", "speedFastAction", "Быстро", ""},
      {"runMenu", "speedSlowAction", "Медленно", ""},
      {"runMenu", "speedStepsAction", "По шагам", ""},
      {"viewMenu", "inspectorAction", "Исполнитель", "F12"},
      {"viewMenu", "largeViewAction", "Крупно", "F11"},
  };
  for (const MenuRow& r : rows) {
    QAction* a = item(form, r.name);
    // Ends the test here, as the lines below use the pointer.
    ASSERT_NE(a, nullptr) << r.name;
    EXPECT_EQ(a->text(), QString::fromUtf8(r.caption)) << r.name;
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.shortcut))) << r.name;
    auto* menu = form.menuBar()->findChild<QMenu*>(QString::fromLatin1(r.menu));
    ASSERT_NE(menu, nullptr) << r.menu;
    // Being found under the menu bar does not tell which menu shows the item, so its place is
    // checked apart.
    EXPECT_TRUE(menu->actions().contains(a)) << r.name << " in " << r.menu;
  }
  QStringList top;
  for (QAction* a : form.menuBar()->actions()) top << a->text();
  // Added menus come after the four pupils know, which keep their places.
  EXPECT_EQ(top, (QStringList{"Фаил", "Правка", "Задачи", "Информация", "Выполнение", "Вид"}));
  const auto* manual = form.menuBar()->findChild<QMenu*>("manualTasksMenu");
  const auto* program = form.menuBar()->findChild<QMenu*>("programTasksMenu");
  // The table names just a few tasks; the counts cover the rest: 1 to 19 are 19 items, 20 to 41
  // are 22.
  EXPECT_EQ(manual->actions().size(), 19);
  EXPECT_EQ(program->actions().size(), 22);
  EXPECT_TRUE(item(form, "fileSeparator1")->isSeparator());
  EXPECT_TRUE(item(form, "tasksSeparator")->isSeparator());
  // The task menu keeps its items first; the check and the teacher's command come last.
  const auto* tasks = form.menuBar()->findChild<QMenu*>("tasksMenu");
  QStringList names;
  for (const QAction* a : tasks->actions()) {
    // The entry that opens a submenu is that menu's own action, so it is listed under the menu's
    // name.
    names << (a->menu() ? a->menu()->objectName() : a->objectName());
  }
  EXPECT_EQ(names,
            (QStringList{"manualTasksMenu", "programTasksMenu", "tasksSeparator", "noTaskAction",
                         "checkSeparator", "checkAction", "saveAsTaskAction", "editTaskAction",
                         "classFolderAction", "checkClassAction", "addedTasksMenu"}));
  // The picture, the printout and the hand-in come after everything else of the file menu.
  const auto fileActions = form.menuBar()->findChild<QMenu*>("fileMenu")->actions();
  // With fewer than four actions the start index below would be negative.
  ASSERT_GE(fileActions.size(), 4);
  EXPECT_EQ(fileActions.mid(fileActions.size() - 4),
            (QList<QAction*>{item(form, "fileSeparator3"), item(form, "savePictureAction"),
                             item(form, "printAction"), item(form, "handInAction")}));
}

// Two items on one key would leave the key to whichever Qt finds first.
TEST(MainMenu, NoTwoItemsShareAShortcut) {
  testing_support::MainWindow w("25 1");
  QList<QKeySequence> seen;
  for (QAction* a : w.form->menuBar()->findChildren<QAction*>()) {
    // Items without a shortcut all hold the same empty sequence and would count as sharing it.
    if (a->shortcut().isEmpty()) continue;
    EXPECT_FALSE(seen.contains(a->shortcut()))
        << a->shortcut().toString().toStdString() << " twice, " << a->objectName().toStdString();
    seen << a->shortcut();
  }
  // Keeps the test from passing on a menu in which hardly any shortcut was found.
  EXPECT_GE(seen.size(), 9);
}

// Shows the window and waits until it is active; without that a key press would not reach the
// menu's shortcuts.
struct ShownWindow : testing_support::MainWindow {
  explicit ShownWindow(const char* settings) : MainWindow(settings, true) {}
  QStringList lines() const { return ui::programEditor(*form)->toPlainText().split('\n'); }
};

TEST(MainMenu, NewProgramAsksAndOnlyOkResets) {
  ShownWindow w("25 1");
  w.form->step();
  // The refusal must leave the recorded step alone: four lines, and the pen one cell on from x =
  // 25.
  w.dialogs.answers = {false};
  QTest::keyClick(ui::programEditor(*w.form), Qt::Key_F4);
  ASSERT_EQ(w.dialogs.questions.size(), 1);
  EXPECT_EQ(w.dialogs.questions[0],
            QStringLiteral("При создании нового проекта все не сохраненые данные будут потеряны."));
  EXPECT_EQ(w.lines().size(), 4);
  EXPECT_EQ(w.form->world().penPos(), QPoint(50, 375));

  w.dialogs.answers = {true};
  QTest::keyClick(ui::programEditor(*w.form), Qt::Key_F4);
  EXPECT_EQ(w.lines(), (QStringList{"программа 123", "начало", "конец"}));
  EXPECT_EQ(w.form->world().penPos(), QPoint(25, 375));
}

TEST(MainMenu, F9RunsAlsoInManualModeWhereTheRunButtonIsHidden) {
  ShownWindow w("25 1");
  w.form->step();
  w.form->step();
  w.form->world().resetField();  // forget the drawing; the replay must bring it back
  QTest::keyClick(w.form.get(), Qt::Key_F9);
  w.form->finishRunNow();
  EXPECT_TRUE(ui::runButton(*w.form)->isHidden());
  // Two replayed steps: 25 + 2 * 25 = 75.
  EXPECT_EQ(w.form->world().penPos(), QPoint(75, 375));
  // Three lines of the empty program and two steps; a replay that recorded itself would make 7.
  EXPECT_EQ(w.lines().size(), 5) << "the replay records nothing";
}

TEST(MainMenu, CtrlAInTheEditorUndoesInsteadOfSelecting) {
  ShownWindow w("25 1");
  w.form->step();
  w.form->turn();
  ui::programEditor(*w.form)->setFocus();
  QTest::keyClick(ui::programEditor(*w.form), Qt::Key_A, Qt::ControlModifier);
  // Undo takes the last command out and replays the others, so the replay must end before the
  // field is looked at.
  w.form->finishRunNow();
  EXPECT_EQ(w.lines(), (QStringList{"программа 123", "начало", "шаг", "конец"}));
  EXPECT_FALSE(ui::programEditor(*w.form)->textCursor().hasSelection());
  EXPECT_EQ(w.form->world().heading(), field::Heading::kRight);
  EXPECT_EQ(w.form->world().workingMode(), field::WorkingMode::kManual);
}

// The key and its modifiers travel as one value and are taken apart again for QTest::keyClick.
struct KeyCase {
  QKeyCombination key;
  const char* action;
};

// Every shortcut of the menu; Ctrl+A is also a text box's own "select all".
const KeyCase kMenuKeys[] = {
    {Qt::Key_F1, "saveAction"},
    {Qt::Key_F2, "saveAsAction"},
    {Qt::Key_F3, "loadAction"},
    {Qt::Key_F4, "newProgramAction"},
    {Qt::Key_F9, "runAction"},
    {Qt::Key_F7, "checkAction"},
    {Qt::ControlModifier | Qt::Key_Q, "settingsAction"},
    {Qt::ControlModifier | Qt::Key_A, "undoAction"},
};

// Each key pressed on focus, in another window of the program, runs its menu command once.
void expectMenuKeysActFrom(ShownWindow& w, QWidget& window, QWidget* focus) {
  window.show();
  window.activateWindow();
  // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  focus->setFocus();
  for (const KeyCase& c : kMenuKeys) {
    SCOPED_TRACE(c.action);
    w.dialogs.answers = {false};  // "Загрузить" and "Новая  программа" ask first
    // A new spy for each key, made before the press, so every count starts at zero.
    QSignalSpy triggered(item(*w.form, c.action), &QAction::triggered);
    QTest::keyClick(focus, c.key.key(), c.key.keyboardModifiers());
    EXPECT_EQ(triggered.count(), 1);
  }
}

TEST(MainMenu, ShortcutsActFromTheHelpWindowAndWinOverItsExampleBoxes) {
  ShownWindow w("25 1");
  windows::HelpWindow help;
  auto* box = help.scrollArea()->widget()->findChild<QPlainTextEdit*>();
  ASSERT_NE(box, nullptr);
  expectMenuKeysActFrom(w, help, box);
  // A selection would mean that Ctrl+A had reached the box as its own "select all".
  EXPECT_FALSE(box->textCursor().hasSelection());
  // Of the eight keys only F3 and F4 lead to a question, one each.
  EXPECT_EQ(w.dialogs.questions.size(), 2);
}

TEST(MainMenu, ShortcutsActFromTheAboutBox) {
  ShownWindow w("25 1");
  windows::AboutBox about;
  // The same keys with the focus on a button, where no text box competes for Ctrl+A.
  expectMenuKeysActFrom(w, about, about.okButton);
}

TEST(MainMenu, OtherKeysStillReachTheHelpWindowsExampleBoxes) {
  ShownWindow w("25 1");
  windows::HelpWindow help;
  help.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
  auto* box = help.scrollArea()->widget()->findChild<QPlainTextEdit*>();
  box->setFocus();
  // Puts the typed letter at the very end of the example, where the check below looks for it.
  box->moveCursor(QTextCursor::End);
  QTest::keyClicks(box, "x");
  // Shift+Home selects back to the start of the line, which holds at least the new letter.
  QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_TRUE(box->toPlainText().endsWith("x"));
  EXPECT_TRUE(box->textCursor().hasSelection());
}

TEST(MainMenu, AFailingCommandShowsOneErrorBoxAndTheWindowGoesOn) {
  ShownWindow w("25 2");
  item(*w.form, "taskAction7")->trigger();  // task 7, but there is no task folder here
  ASSERT_EQ(w.dialogs.errors.size(), 1);
  EXPECT_TRUE(w.dialogs.errors[0].endsWith('.'));
  EXPECT_TRUE(ui::taskText(*w.form)->toPlainText().isEmpty());
  EXPECT_FALSE(ui::noPictureLabel(*w.form)->isHidden());
  // The failed task must not block the next command: this one still puts its own text in place.
  item(*w.form, "noTaskAction")->trigger();
  EXPECT_EQ(ui::taskText(*w.form)->toPlainText(), QStringLiteral("Задача не выбрана"));
}

}  // namespace

namespace {

TEST(MainMenu, SaveAsThenLoadBringsTheDrawingBack) {
  ShownWindow w("25 1");
  // Three steps right, a turn up and one more step: x is 25 + 3 * 25 = 100, y is 375 - 25 = 350.
  for (int i = 0; i < 3; ++i) w.form->step();
  w.form->turn();
  w.form->step();
  const QStringList drawn = w.lines();
  // Copied before the new program wipes the field, to compare with the loaded drawing.
  const QImage picture = w.form->world().canvas().image().copy();
  const QString file = QString::fromStdString(
      testing_support::utf8Of(w.dir.path() / testing_support::u8path("Лесенка.zlt")));

  w.dialogs.saveChoice = file;
  item(*w.form, "saveAsAction")->trigger();
  EXPECT_EQ(ui::titleLabel(*w.form)->text(), QStringLiteral("Лесенка"));
  EXPECT_EQ(w.dialogs.proposedNames, QStringList{"Мой проект1.zlt"});

  // Answers are used up in order, one per question.
  w.dialogs.answers = {true, true};  // the new program, then the load
  item(*w.form, "newProgramAction")->trigger();
  // Shows that the old program is gone, so the lines compared later can only come from the file.
  ASSERT_EQ(w.lines().size(), 3);
  w.dialogs.openChoice = file;
  item(*w.form, "loadAction")->trigger();
  w.form->finishRunNow();
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(w.lines(), drawn);
  EXPECT_EQ(w.form->world().canvas().image(), picture) << "the manual-mode load replays";
  EXPECT_EQ(w.form->world().penPos(), QPoint(100, 350));
  // Saving and loading a project with the same settings leaves the settings file as it was.
  EXPECT_EQ(w.dir.read("size.ini"), "25 1");
}

}  // namespace
