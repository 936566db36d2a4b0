// The main window through Qt's accessibility interfaces, as a screen reader sees it, and a
// manual-mode lesson with the keyboard alone.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <iterator>
#include <memory>

#include "app/fieldview/field_view.h"
#include "app/window/announcer.h"
#include "app/window/menu_accessibility.h"
#include "main_window_fixture.h"
#include "support/cp.h"
#include "support/window_controls.h"
#include "windows/about_box.h"
#include "windows/help_window.h"

namespace {

QAccessibleInterface* accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
  return iface;
}

QString fieldText(app::MainWindow& form) {
  return accessible(ui::markerOverlay(form))->text(QAccessible::Description);
}

TEST(Accessibility, ControlsHaveRussianNamesDescriptionsAndRoles) {
  testing_support::MainWindow w("25 1");
  app::MainWindow& form = *w.form;
  const std::tuple<QWidget*, const char*, QAccessible::Role> controls[] = {
      {ui::stepButton(form), "шаг", QAccessible::Button},
      {ui::turnButton(form), "поворот", QAccessible::Button},
      {ui::jumpButton(form), "прыжок", QAccessible::Button},
      {ui::runButton(form), "Выполнить", QAccessible::Button},
      {ui::programEditor(form), "Программный код", QAccessible::EditableText},
      {ui::errorLine(form), "Строка ошибки", QAccessible::EditableText},
      {ui::markerOverlay(form), "Поле исполнителя", QAccessible::Graphic},
  };
  for (const auto& [widget, name, role] : controls) {
    SCOPED_TRACE(name);
    QAccessibleInterface* iface = accessible(widget);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(name));
    EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(iface->role(), role);
  }
}

bool isRussian(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Walks a menu's items as a screen reader does, into every submenu; counts the items.
void expectDescribedItems(QAccessibleInterface* menu, int& items) {
  for (int i = 0; i < menu->childCount(); ++i) {
    QAccessibleInterface* item = menu->child(i);
    ASSERT_NE(item, nullptr);
    const auto* action = qobject_cast<QAction*>(item->object());
    ASSERT_NE(action, nullptr);
    SCOPED_TRACE(action->objectName().toStdString());
    EXPECT_EQ(item->parent(), menu);
    if (action->isSeparator()) {
      EXPECT_EQ(item->role(), QAccessible::Separator);
      continue;
    }
    ++items;
    const QString name = item->text(QAccessible::Name);
    const QString description = item->text(QAccessible::Description);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_TRUE(isRussian(name)) << name.toStdString();
    EXPECT_TRUE(isRussian(description)) << description.toStdString();
    // Said after the name, the description tells what the item does, not the name again.
    const QString key =
        QStringLiteral("; клавиша ") + action->shortcut().toString(QKeySequence::NativeText);
    if (!action->menu() && !action->shortcut().isEmpty()) {
      EXPECT_TRUE(description.endsWith(key)) << description.toStdString();
    }
    EXPECT_NE(description.chopped(action->shortcut().isEmpty() ? 0 : key.size()), name);
    if (!action->menu()) continue;
    EXPECT_TRUE(item->state().hasPopup);
    ASSERT_EQ(item->childCount(), 1);
    QAccessibleInterface* submenu = item->child(0);
    EXPECT_EQ(submenu->object(), action->menu());
    // The open menu is announced by its caption and says what it holds.
    EXPECT_EQ(submenu->text(QAccessible::Name), name);
    EXPECT_EQ(submenu->text(QAccessible::Description), description);
    expectDescribedItems(submenu, items);
  }
}

// The item a screen reader reaches in the menu that holds the action.
QAccessibleInterface* menuItem(app::MainWindow& form, const char* name) {
  auto* action = form.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
  auto* menu = qobject_cast<QMenu*>(action->parent());
  return accessible(menu)->child(static_cast<int>(menu->actions().indexOf(action)));
}

TEST(Accessibility, EveryMenuItemHasARussianNameAndDescription) {
  testing_support::MainWindow w("25 1");
  int items = 0;
  expectDescribedItems(accessible(w.form->menuBar()), items);
  EXPECT_GT(items, 60);
  EXPECT_EQ(menuItem(*w.form, "saveAction")->text(QAccessible::Description),
            QStringLiteral("Сохранить проект в его файл; клавиша F1"));
}

TEST(Accessibility, TheMenuBarNamesItsMenusAndOpensThem) {
  testing_support::MainWindow w("25 1", true);
  QMenuBar* bar = w.form->menuBar();
  QAccessibleInterface* barInterface = accessible(bar);
  const char* const names[] = {"Фаил", "Правка", "Задачи", "Информация", "Выполнение", "Вид"};
  ASSERT_EQ(barInterface->childCount(), static_cast<int>(std::size(names)));
  const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
  for (int i = 0; i < barInterface->childCount(); ++i) {
    QAccessibleInterface* item = barInterface->child(i);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(names[i]));
    EXPECT_EQ(item->child(0)->object(), bar->actions().at(i)->menu());
    EXPECT_EQ(item->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::showMenuAction()});
    EXPECT_FALSE(item->rect().isEmpty());
    EXPECT_TRUE(barOnScreen.contains(item->rect()));
  }
  // F10 is Alt's keyboard mode: the first menu lit, none opened, and Right lights the next.
  QTest::keyClick(w.form.get(), Qt::Key_F10);
  EXPECT_TRUE(barInterface->child(0)->state().focused);
  EXPECT_FALSE(barInterface->child(1)->state().focused);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), bar);
  QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_EQ(bar->activeAction(), bar->actions().at(1));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(bar, Qt::Key_F10);  // and F10 again leaves it, as Alt does
  EXPECT_EQ(bar->activeAction(), nullptr);
  EXPECT_NE(QApplication::focusWidget(), bar);
  QTest::keyClick(w.form.get(), Qt::Key_F10);
  barInterface->child(1)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_EQ(bar->activeAction(), bar->actions().at(1));
}

TEST(Accessibility, MenuItemsTellTheirStateAndKeyAndCanBePressed) {
  testing_support::MainWindow w("25 2");
  app::MainWindow& form = *w.form;
  QAccessibleInterface* stop = menuItem(form, "stopAction");
  EXPECT_EQ(stop->text(QAccessible::Accelerator), QStringLiteral("Esc"));
  EXPECT_TRUE(stop->state().disabled);  // only a run can be stopped
  EXPECT_FALSE(menuItem(form, "saveAction")->state().disabled);

  // The speed choices are pressed as a screen reader presses them; the last puts the default
  // back for the tests that follow.
  auto press = [&form](const char* name) {
    QAccessibleActionInterface* actions = menuItem(form, name)->actionInterface();
    ASSERT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
  };
  QAccessibleInterface* fast = menuItem(form, "speedFastAction");
  QAccessibleInterface* slow = menuItem(form, "speedSlowAction");
  press("speedFastAction");
  EXPECT_EQ(form.runSpeed(), app::RunSpeed::kFast);
  EXPECT_TRUE(fast->state().checkable && fast->state().checked);
  EXPECT_TRUE(slow->state().checkable && !slow->state().checked);
  press("speedSlowAction");
  EXPECT_EQ(form.runSpeed(), app::RunSpeed::kSlow);
  EXPECT_TRUE(slow->state().checked);
  EXPECT_FALSE(fast->state().checked);
  press("speedNoDelayAction");
  EXPECT_EQ(form.runSpeed(), app::RunSpeed::kNoDelay);
}

// An action shown in two menus is read in the one still there; once both are gone it is
// invalid rather than pointing at a deleted menu.
TEST(Accessibility, AMenuItemOutlivingItsMenusTurnsInvalid) {
  app::installMenuItemAccessibility();  // the main window does it when it builds its menu
  QObject keeper;
  auto* shared = new QAction(QStringLiteral("&Общий"), &keeper);
  auto first = std::make_unique<QMenu>();
  auto second = std::make_unique<QMenu>();
  first->addAction(shared);
  second->addAction(shared);
  QAccessibleInterface* item = accessible(first.get())->child(0);
  EXPECT_EQ(item->text(QAccessible::Name), QStringLiteral("Общий"));
  EXPECT_EQ(item->text(QAccessible::Accelerator), QStringLiteral("Alt+О"));
  EXPECT_EQ(item->parent()->object(), first.get());
  first.reset();
  ASSERT_TRUE(item->isValid());
  EXPECT_EQ(item->parent()->object(), second.get());
  second.reset();
  EXPECT_FALSE(item->isValid());
  EXPECT_EQ(item->parent(), nullptr);
  EXPECT_TRUE(item->rect().isEmpty());
  EXPECT_TRUE(item->state().invisible);

  // A menu that owns its actions takes their interfaces with it.
  auto owning = std::make_unique<QMenu>();
  owning->addAction(QStringLiteral("Своё"));
  const QAccessible::Id id = QAccessible::uniqueId(accessible(owning.get())->child(0));
  owning.reset();
  EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

TEST(Accessibility, TheFieldTellsItsStateAfterEveryCommand) {
  testing_support::MainWindow w("25 1");
  app::MainWindow& form = *w.form;
  EXPECT_EQ(fieldText(form),
            QStringLiteral("Клетка 25 точек. Исполнитель на 0 клеток вправо и 0 клеток вверх от "
                           "начала. Смотрит вправо, впереди не край. Выполнено строк: 0. "
                           "Нарисовано отрезков: 0. Вне циклов и процедур."));
  ui::stepButton(form)->click();
  EXPECT_EQ(fieldText(form),
            QStringLiteral("Клетка 25 точек. Исполнитель на 1 клетку вправо и 0 клеток вверх от "
                           "начала. Смотрит вправо, впереди не край. Выполнено строк: 0. "
                           "Нарисовано отрезков: 1. Вне циклов и процедур."));
  ui::turnButton(form)->click();
  ui::turnButton(form)->click();
  ui::turnButton(form)->click();  // down, towards the bottom edge
  EXPECT_TRUE(fieldText(form).contains(QStringLiteral("Смотрит вниз, впереди край.")));
  ui::turnButton(form)->click();
  ui::jumpButton(form)->click();
  EXPECT_EQ(fieldText(form),
            QStringLiteral("Клетка 25 точек. Исполнитель на 2 клетки вправо и 0 клеток вверх от "
                           "начала. Смотрит вправо, впереди не край. Выполнено строк: 0. "
                           "Нарисовано отрезков: 1. Вне циклов и процедур."));
}

TEST(Accessibility, WithoutSettingsTheFieldSaysWhatIsMissing) {
  testing_support::MainWindow w(nullptr);
  EXPECT_TRUE(fieldText(*w.form).contains(QStringLiteral("нет размера клетки")));
}

// Space presses the focused button, Tab moves on, the menu's keys do the rest.
TEST(Accessibility, AManualLessonWorksWithTheKeyboardAlone) {
  testing_support::MainWindow w("25 1", true);
  app::MainWindow& form = *w.form;
  ui::stepButton(form)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // шаг
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui::turnButton(form));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // поворот
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // прыжок
  EXPECT_EQ(form.world().penPos(), QPoint(50, 350));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);  // undo
  form.finishRunNow();
  EXPECT_EQ(form.world().penPos(), QPoint(50, 375));
  // The run button is hidden in manual mode, so Tab goes on to the field and its text.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ui::markerOverlay(form));
  // The focus shows: a frame inside the field's border, in a colour nothing else uses there.
  const QImage shown = ui::markerOverlay(form)->grab().toImage();
  int framePixels = 0;
  for (int x = 0; x < shown.width(); ++x)
    framePixels += shown.pixelColor(x, 3) == QColor(0, 90, 200);
  EXPECT_GT(framePixels, 100);
  EXPECT_TRUE(fieldText(form).contains(QStringLiteral("Смотрит вверх")));
  w.dialogs.saveChoice = QString::fromStdString(
      testing_support::utf8Of(w.dir.path() / testing_support::u8path("урок.zlt")));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  EXPECT_TRUE(std::filesystem::exists(w.dir.path() / testing_support::u8path("урок.zlt")));
  // F10 opens the menus, where the tasks are chosen with the arrow keys.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
  EXPECT_NE(form.menuBar()->activeAction(), nullptr);
}

// What the lesson says reaches a notification, one a turn of the event loop, whatever has
// the focus; "Что нарисовано" says the drawing there too.
TEST(Accessibility, AnnouncementsAreShownAsANotificationOnceTheEventLoopTurns) {
  testing_support::MainWindow w("25 1", true);
  app::MainWindow& form = *w.form;
  app::Announcer& announcer = form.announcer();
  QAccessibleInterface* notice = accessible(&announcer);
  EXPECT_EQ(notice->role(), QAccessible::Notification);
  EXPECT_EQ(announcer.focusPolicy(), Qt::NoFocus);
  form.step();
  form.step();
  EXPECT_TRUE(announcer.lastSaid().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(announcer.lastSaid(),
            QStringLiteral("шаг: линия вправо; теперь 1 клетку вправо, 0 вверх; впереди не край. "
                           "шаг: линия вправо; теперь 2 клетки вправо, 0 вверх; впереди не край"));
  EXPECT_EQ(notice->text(QAccessible::Name), announcer.lastSaid());
  EXPECT_TRUE(announcer.isVisible());
  QTest::keyClick(&form, Qt::Key_D, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(announcer.lastSaid(),
            QStringLiteral("Нарисовано 2 отрезка. Линия от начала вправо на 2 клетки."));
}

// The project's title names the window and its label; the manual-mode editor, read-only,
// still reads line by line; the secondary windows are dialogs.
TEST(Accessibility, TheTitleNamesTheWindowAndReadOnlyTextsReadByKeyboard) {
  testing_support::MainWindow w("25 1", true);
  app::MainWindow& form = *w.form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Zolt — Новый проект"));
  form.setTitle(testing_support::cp("квадрат"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Zolt — квадрат"));
  EXPECT_EQ(accessible(ui::titleLabel(form))->text(QAccessible::Name), QStringLiteral("квадрат"));
  EXPECT_EQ(accessible(&form)->text(QAccessible::Name), QStringLiteral("Zolt — квадрат"));

  app::ProgramEditor* editor = ui::programEditor(form);
  ASSERT_TRUE(editor->isReadOnly());
  editor->setFocus();
  editor->moveCursor(QTextCursor::Start);
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(editor->textCursor().blockNumber(), 1);
  QTest::keyClick(editor, Qt::Key_End);
  EXPECT_GT(editor->textCursor().positionInBlock(), 0);

  windows::HelpWindow help;
  windows::AboutBox about;
  EXPECT_EQ(accessible(&help)->role(), QAccessible::Dialog);
  EXPECT_EQ(accessible(&about)->role(), QAccessible::Dialog);
  EXPECT_EQ(accessible(&help)->text(QAccessible::Name), QStringLiteral("Справка"));
}

}  // namespace
