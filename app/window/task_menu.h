#pragma once
// The "Задачи" menu as the task folders fill it: each item shows its task's first words after
// its number, and the tasks a teacher saved beyond the library's 41 get a submenu at the
// menu's end, read again from where they are published each time the menu opens.
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace app {

// A task item's caption: "Задача №7 — " and the text's first words, so that it still starts
// with "Задача №7" (which a screen reader's user and a teacher's instructions go by); only
// "Задача №7" when the text is empty or cannot be read.
QString taskCaption(std::uint16_t number, const QString& text);

// Adds the submenu "Задачи учителя" at the end of tasksMenu and keeps both up to date from the
// task folders, now and each time the menu opens: the library items "Задача №N" take their
// task's first words into their captions and its text as status tip and description. load runs
// inside the window's exception boundary; the submenu is locked during a run with the other task
// items.
void addTaskMenuExtras(QMenu& tasksMenu, QList<QAction*>& lockedDuringRun,
                       const std::function<void(std::uint16_t)>& load);

}  // namespace app
