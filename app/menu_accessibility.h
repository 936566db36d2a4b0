#pragma once
// Menu items as a screen reader meets them. Qt's own menu item interface gives a name and a
// shortcut but no description, so over AT-SPI a pupil hears "Сохранить" and never what it
// does; the interface made here answers like Qt's and adds the item's status tip as its
// description.
namespace app {

// From now on every action shown in a menu or a menu bar is read through that interface.
// Qt keeps the first interface made for an object, so this comes before the first menu is
// built; calling it again does nothing.
void installMenuItemAccessibility();

}  // namespace app
