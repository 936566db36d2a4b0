#include "app/window/window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/editor/program_editor.h"
#include "app/fieldview/executor_report.h"
#include "app/fieldview/field_accessibility.h"
#include "app/fieldview/field_view.h"
#include "app/window/title_label.h"
#include "app/window/window_controls.h"

namespace app {
namespace {

// The program's secondary windows are plain widgets, which Qt reports as bare windows: a screen
// reader then does not read them as dialogs of the main window.
QAccessibleInterface* secondaryWindowInterface(const QString& className, QObject* object) {
  static const QStringList secondary = {
      QStringLiteral("app::SettingsDialog"), QStringLiteral("app::InspectorWindow"),
      QStringLiteral("windows::HelpWindow"), QStringLiteral("windows::AboutBox")};
  if (object->isWidgetType() && secondary.contains(className)) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
  }
  return nullptr;
}

void describe(QWidget* widget, const QString& name, const QString& description) {
  widget->setAccessibleName(name);
  widget->setAccessibleDescription(description);
}

}  // namespace

void installSecondaryWindowRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(secondaryWindowInterface);
    return true;
  }();
  (void)installed;
}

void describeControls(const WindowControls& window, const field::World& world) {
  installFieldAccessibility();
  installSecondaryWindowRoles();
  describe(window.programEditor, QStringLiteral("Программный код"),
           QStringLiteral("Текст программы. В ручном режиме сюда записывается каждая команда."));
  // Named by the title itself (TitleLabel::setTitle); this says what the name is.
  window.titleLabel->setAccessibleDescription(QStringLiteral("Название проекта"));
  // The overlay is what the eye sees (field and marker), so it stands for the field.
  describe(window.fieldView, QStringLiteral("Рисунок поля"), QString());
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
  announceFieldState(*window.markerOverlay, factsNow(world, nullptr, 0));
}

}  // namespace app
