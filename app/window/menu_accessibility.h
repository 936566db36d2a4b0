#pragma once
// Menu items as a screen reader meets them. Qt's own menu item interface gives a name and a
// shortcut but no description, so over AT-SPI a pupil hears "Сохранить" and never what it
// does; the interface made here answers like Qt's and adds the item's status tip as its
// description.
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace app {

// From now on every action shown in a menu or a menu bar is read through that interface.
// Qt keeps the first interface made for an object, so this comes before the first menu is
// built; calling it again does nothing.
void installMenuItemAccessibility();

// A menu item's accessible name is its caption; its description is given here.
void describeMenuItem(QAction& action, const QString& description);
// The menu bar's keyboard mode on, or off again, exactly as a press and release of Alt gives
// it. Opening the first menu instead, as a click does, leaves a screen reader without the menu
// bar: the next Right then goes to the window, not to the next menu.
void toggleMenuKeyboardMode(QMenuBar& bar);

// A menu: the item that opens it, and the open menu itself, which Qt would leave unnamed.
void describeMenu(QMenu& menu, const QString& description);

}  // namespace app
