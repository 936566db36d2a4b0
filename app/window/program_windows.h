#pragma once
// The program's windows. The main window is built at start; the settings dialog, the about box
// and the help window are built the first time the menu shows them, so that start-up builds
// only what its first frame shows. Each lives from then to the end of the program.
#include <memory>

#include "app/dialogs/dialogs.h"
#include "app/window/main_window.h"

class QApplication;

namespace windows {
class AboutBox;
class HelpWindow;
}  // namespace windows

namespace app {

class SettingsDialog;

// What the application needs before its first window: names, icon, Qt's Russian texts.
void prepareApplication(QApplication& application);

class ProgramWindows {
 public:
  explicit ProgramWindows(Dialogs& dialogs);
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  MainWindow& mainWindow() { return main_; }
  // Each built on first use.
  SettingsDialog& settingsDialog();
  windows::AboutBox& aboutBox();
  windows::HelpWindow& helpWindow();

 private:
  // Closing the main window ends the program, whichever of the others are still open.
  static void leaveQuitToMainWindow(QWidget& window);

  MainWindow main_;
  // Declared after the main window: they go first, and the settings dialog calls into it.
  std::unique_ptr<SettingsDialog> settings_;
  std::unique_ptr<windows::AboutBox> about_;
  std::unique_ptr<windows::HelpWindow> help_;
};

}  // namespace app
