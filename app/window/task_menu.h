#pragma once
// The "Задачи" menu as the task folder fills it: each library item says what its task asks,
// and the tasks a teacher saved beyond the library's 41 get a submenu at the menu's end.
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace app {

// The caption of a teacher's task in the submenu: "Задача №42: " and the text's first words.
QString addedTaskCaption(std::uint16_t number, const QString& text);

// Adds the submenu "Задачи учителя" at the end of tasksMenu and keeps both up to date from the
// task folder, now and each time the menu opens: the library items "Задача №N" keep their
// captions and take their task's text as status tip and description. load runs inside the
// window's exception boundary; the submenu is locked during a run with the other task items.
void addTaskMenuExtras(QMenu& tasksMenu, QList<QAction*>& lockedDuringRun,
                       const std::function<void(std::uint16_t)>& load);

}  // namespace app
