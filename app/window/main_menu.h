#pragma once
// The main menu of the main window, built from one table: every command of the program with
// its caption, shortcut and what a screen reader says of it, each forwarded to the window.
// The same table gives the help page its list of the items added since the page was written.
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <vector>

#include "app/lesson/lesson_state.h"
#include "windows/help_page.h"

class QAction;
class QMenu;
class QMenuBar;

namespace app {

class MainWindow;

class MainMenu : public QObject {
 public:
  // Fills menuBar with the table's menus; a child of window.
  MainMenu(MainWindow& window, QMenuBar& menuBar);

  // A held run: every item but those safe during a run disabled, the stop and pause items
  // usable, the pause item saying whether it pauses or continues.
  void showRun(const LessonState& state);
  // Every item's shortcut: they win over an editor's own use of the key.
  const QList<QKeySequence>& shortcuts() const { return shortcuts_; }

 private:
  void addSpeedChoices(QMenu* menu);

  MainWindow& window_;
  QList<QKeySequence> shortcuts_;
  // Every item but those safe during a run.
  QList<QAction*> lockedDuringRun_;
  QAction* stopAction_ = nullptr;
  QAction* pauseAction_ = nullptr;
};

// What the help page tells of the added items: each caption with its key, and what it does.
std::vector<windows::HelpCommand> menuHelp();

}  // namespace app
