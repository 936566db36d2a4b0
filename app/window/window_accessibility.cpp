#include "app/window/window_accessibility.h"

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

void describe(QWidget* widget, const QString& name, const QString& description) {
  widget->setAccessibleName(name);
  widget->setAccessibleDescription(description);
}

}  // namespace

void describeControls(const WindowControls& window, const field::World& world) {
  installFieldAccessibility();
  describe(window.programEditor, QStringLiteral("Программный код"),
           QStringLiteral("Текст программы. В ручном режиме сюда записывается каждая команда."));
  describe(window.titleLabel, QStringLiteral("Название проекта"), QString());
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
