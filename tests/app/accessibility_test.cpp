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

#include "app/field_view.h"
#include "main_window_fixture.h"

namespace {

QAccessibleInterface* accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
  return iface;
}

QString fieldText(app::MainWindow& form) {
  return accessible(form.markerOverlay)->text(QAccessible::Description);
}

TEST(Accessibility, ControlsHaveRussianNamesDescriptionsAndRoles) {
  testing_support::MainWindow w("25 1");
  app::MainWindow& form = *w.form;
  const std::tuple<QWidget*, const char*, QAccessible::Role> controls[] = {
      {form.stepButton, "шаг", QAccessible::Button},
      {form.turnButton, "поворот", QAccessible::Button},
      {form.jumpButton, "прыжок", QAccessible::Button},
      {form.runButton, "Выполнить", QAccessible::Button},
      {form.programEditor, "Программный код", QAccessible::EditableText},
      {form.errorLine, "Строка ошибки", QAccessible::EditableText},
      {form.markerOverlay, "Поле исполнителя", QAccessible::Graphic},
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

TEST(Accessibility, EveryMenuItemHasANameAndADescription) {
  testing_support::MainWindow w("25 1");
  int items = 0;
  for (QMenu* menu : w.form->menuBar()->findChildren<QMenu*>()) {
    QAccessibleInterface* iface = accessible(menu);
    ASSERT_NE(iface, nullptr);
    for (int i = 0; i < iface->childCount(); ++i) {
      QAccessibleInterface* item = iface->child(i);
      if (item->role() == QAccessible::Separator) continue;
      ++items;
      const QString name = item->text(QAccessible::Name);
      EXPECT_FALSE(name.isEmpty()) << menu->objectName().toStdString() << " " << i;
      const auto* action = menu->actions().at(i);
      if (action->menu()) continue;  // a submenu's item opens it; its own items are described
      // Qt's menu item interface takes the name from the caption; the description goes to
      // the status tip and the tool tip.
      EXPECT_FALSE(action->statusTip().isEmpty()) << name.toStdString();
      EXPECT_TRUE(action->statusTip().startsWith(name)) << name.toStdString();
    }
  }
  EXPECT_GT(items, 50);
  const auto* save = w.form->findChild<QAction*>(QStringLiteral("saveAction"));
  EXPECT_EQ(save->statusTip(), QStringLiteral("Сохранить, клавиша F1"));
}

TEST(Accessibility, TheFieldTellsItsStateAfterEveryCommand) {
  testing_support::MainWindow w("25 1");
  app::MainWindow& form = *w.form;
  EXPECT_EQ(fieldText(form),
            QStringLiteral("Клетка 25 точек. Исполнитель на 0 клеток вправо и 0 клеток вверх от "
                           "начала, смотрит вправо, впереди не край. Нарисовано отрезков: 0."));
  form.stepButton->click();
  EXPECT_EQ(fieldText(form),
            QStringLiteral("Клетка 25 точек. Исполнитель на 1 клеток вправо и 0 клеток вверх от "
                           "начала, смотрит вправо, впереди не край. Нарисовано отрезков: 1."));
  form.turnButton->click();
  form.turnButton->click();
  form.turnButton->click();  // down, towards the bottom edge
  EXPECT_TRUE(fieldText(form).contains(QStringLiteral("смотрит вниз, впереди край.")));
  form.turnButton->click();
  form.jumpButton->click();
  EXPECT_EQ(fieldText(form),
            QStringLiteral("Клетка 25 точек. Исполнитель на 2 клеток вправо и 0 клеток вверх от "
                           "начала, смотрит вправо, впереди не край. Нарисовано отрезков: 1."));
}

TEST(Accessibility, WithoutSettingsTheFieldSaysWhatIsMissing) {
  testing_support::MainWindow w(nullptr);
  EXPECT_TRUE(fieldText(*w.form).contains(QStringLiteral("нет размера клетки")));
}

// Space presses the focused button, Tab moves on, the menu's keys do the rest.
TEST(Accessibility, AManualLessonWorksWithTheKeyboardAlone) {
  testing_support::MainWindow w("25 1", true);
  app::MainWindow& form = *w.form;
  form.stepButton->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // шаг
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.turnButton);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // поворот
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // прыжок
  EXPECT_EQ(form.world().penPos(), QPoint(50, 350));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);  // undo
  EXPECT_EQ(form.world().penPos(), QPoint(50, 375));
  // The run button is hidden in manual mode, so Tab goes on to the field and its text.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.markerOverlay);
  // The focus shows: a frame inside the field's border, in a colour nothing else uses there.
  const QImage shown = form.markerOverlay->grab().toImage();
  int framePixels = 0;
  for (int x = 0; x < shown.width(); ++x)
    framePixels += shown.pixelColor(x, 3) == QColor(0, 90, 200);
  EXPECT_GT(framePixels, 100);
  EXPECT_TRUE(fieldText(form).contains(QStringLiteral("смотрит вверх")));
  w.dialogs.saveChoice = QString::fromStdString((w.dir.path() / "урок.zlt").string());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  EXPECT_TRUE(std::filesystem::exists(w.dir.path() / "урок.zlt"));
  // F10 opens the menus, where the tasks are chosen with the arrow keys.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
  EXPECT_NE(form.menuBar()->activeAction(), nullptr);
}

}  // namespace
