/*
 * Gives the main window's widgets accessible names and Russian descriptions, and puts the field's
 * state into words a screen reader can speak. describeControls does the setup: it installs the
 * accessibility factory, labels the controls, makes the overlay a Tab stop and ends by filling in
 * its description from the world. A later change of the world reaches that description through
 * announceFieldState, which builds the text anew with fieldStateText. The menu helpers stand apart
 * and touch only the action or menu passed to them.
 */
#include "app/field_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/field_view.h"
#include "app/main_window.h"
#include "field/world.h"

namespace app {
namespace {

QString headingWord(field::Heading heading) {
  switch (heading) {
    case field::Heading::kDown: return QStringLiteral("вниз");
    case field::Heading::kRight: return QStringLiteral("вправо");
    case field::Heading::kUp: return QStringLiteral("вверх");
    case field::Heading::kLeft: return QStringLiteral("влево");
  }
  // Reached only by a value outside the four headings; with no default case the compiler can still
  // warn of a heading left out above.
  return QStringLiteral("никуда");
}

// The field (its overlay) reports itself as a picture, so a screen reader says what it is.
QAccessibleInterface* fieldInterface(const QString& className, QObject* object) {
  // Null hands the request on, so other classes keep the interface Qt gives them. The widget test
  // is what makes the static_cast valid.
  if (className == QLatin1String(MarkerOverlay::staticMetaObject.className()) &&
      object->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  }
  return nullptr;
}

void describe(QWidget* widget, const QString& name, const QString& description) {
  widget->setAccessibleName(name);
  widget->setAccessibleDescription(description);
}

}  // namespace

QString fieldStateText(const field::World& world) {
  // Without a cell size there is no grid to count in, so the text ends here, before a position is
  // worked out.
  if (world.cellSize() == 0) {
    return QStringLiteral("Поле не нарисовано: нет размера клетки. Выберите его в «Настройках».");
  }
  const QPoint at = world.gridPoint(world.penPos());
  // Each arg() fills the lowest-numbered marker left, so the calls must keep the order of %1 to
  // %6. Cell size 20 and grid point (3, 2) give "Клетка 20 точек. Исполнитель на 3 клеток вправо и
  // 2 клеток вверх от начала".
  return QStringLiteral(
             "Клетка %1 точек. Исполнитель на %2 клеток вправо и %3 клеток вверх от начала, "
             "смотрит %4, впереди %5. Нарисовано отрезков: %6.")
      .arg(world.cellSize())
      .arg(at.x())
      .arg(at.y())
      .arg(headingWord(world.heading()))
      .arg(world.edgeAhead() ? QStringLiteral("край") : QStringLiteral("не край"))
      .arg(world.drawing().size());
}

void describeControls(MainWindow& window) {
  // A local static is initialized once per process, so describing a second window does not install
  // the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(fieldInterface);
    return true;
  }();
  (void)installed;
  describe(window.programEditor, QStringLiteral("Программный код"),
           QStringLiteral("Текст программы. В ручном режиме сюда записывается каждая команда."));
  describe(window.titleLabel, QStringLiteral("Название проекта"), QString());
  // The overlay is what the eye sees (field and marker), so it stands for the field.
  describe(window.fieldView, QStringLiteral("Рисунок поля"), QString());
  // The description is empty only until announceFieldState below fills it; that call must stay
  // after this one, or the state would be wiped.
  describe(window.markerOverlay, QStringLiteral("Поле исполнителя"), QString());
  describe(window.turnButton, QStringLiteral("поворот"),
           QStringLiteral("Повернуть исполнителя на четверть оборота против часовой стрелки"));
  describe(window.stepButton, QStringLiteral("шаг"),
           QStringLiteral("Шаг на одну клетку вперёд с линией"));
  describe(window.jumpButton, QStringLiteral("прыжок"),
           QStringLiteral("Прыжок на одну клетку вперёд без линии"));
  describe(window.runButton, QStringLiteral("Выполнить"),
           QStringLiteral("Выполнить программу; во время выполнения — остановить её"));
  describe(window.errorLine, QStringLiteral("Строка ошибки"),
           QStringLiteral("Первая ошибка, найденная в программе"));
  describe(window.taskText, QStringLiteral("Текст задачи"), QString());
  describe(window.taskPicture, QStringLiteral("Картинка задачи"),
           QStringLiteral("Рисунок, который нужно получить"));
  describe(window.noPictureLabel, QStringLiteral("Нет картинки"), QString());
  // Reached by Tab after the command buttons, so the field's text can be read at any time.
  window.markerOverlay->setFocusPolicy(Qt::TabFocus);
  QWidget::setTabOrder(window.runButton, window.markerOverlay);
  announceFieldState(*window.markerOverlay, window.world());
}

void announceFieldState(QWidget& field, const field::World& world) {
  // Setting the description tells assistive technology of the change itself.
  field.setAccessibleDescription(fieldStateText(world));
}

void describeMenuItem(QAction& action, const QString& description) {
  // An action without a tooltip of its own shows its caption there, so the description is set in
  // all three places.
  action.setStatusTip(description);
  action.setToolTip(description);
  action.setWhatsThis(description);
}

void describeMenu(QMenu& menu, const QString& description) {
  describeMenuItem(*menu.menuAction(), description);
  // The title is copied, so a menu renamed later needs this call again.
  menu.setAccessibleName(menu.title());
  menu.setAccessibleDescription(description);
}

}  // namespace app
