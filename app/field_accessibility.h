#pragma once
// The main window for a screen reader: every control named and described in Russian, and the
// field, a picture to the eye, told as text (cell size, where the executor stands, where it
// faces, whether the edge is ahead, how many segments are drawn).
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace app {

struct ExecutorFacts;

class MainWindow;

// Names and describes the main window's controls, and lets the field be reached by Tab and
// report itself as a picture with a description.
void describeControls(MainWindow& window);

// Puts the executor's state, as the inspector tells it, into the field's description;
// assistive technology is told of the change.
void announceFieldState(QWidget& field, const ExecutorFacts& facts);

// A menu item's accessible name is its caption; its description is given here.
void describeMenuItem(QAction& action, const QString& description);
// A menu: the item that opens it, and the open menu itself, which Qt would leave unnamed.
void describeMenu(QMenu& menu, const QString& description);

}  // namespace app
