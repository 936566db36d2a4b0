#include <QApplication>

#include "app/app_icon.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "files/ui/settings_dialog.h"
#include "windows/about_box.h"
#include "windows/help_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zolt"));
  QGuiApplication::setDesktopFileName(QStringLiteral("ru.zolt.Zolt"));
  QApplication::setWindowIcon(app::appIcon());
  app::PlatformDialogs dialogs;

  // Created in this order; each reports its own failure and is created all the same.
  app::MainWindow mainWindow(dialogs);
  files::SettingsDialog settingsDialog(
      dialogs, {[&](field::WorkingMode mode) { mainWindow.world().setWorkingMode(mode); },
                [&] { mainWindow.resetProject(); },
                [&](const std::function<void()>& f) { mainWindow.guarded(f); }});
  mainWindow.guarded([&] { settingsDialog.refreshFromSettings(); });
  windows::AboutBox aboutBox;
  windows::HelpWindow helpWindow;

  // Closing the main window ends the program, whichever of the others are still open.
  for (QWidget* other : std::initializer_list<QWidget*>{&settingsDialog, &aboutBox, &helpWindow}) {
    other->setAttribute(Qt::WA_QuitOnClose, false);
  }

  mainWindow.showSettings = [&] {
    settingsDialog.refreshFromSettings();
    settingsDialog.show();
    settingsDialog.raise();
    settingsDialog.activateWindow();
  };
  // The settings change the field and the project: not while a program runs.
  mainWindow.runningChanged = [&](bool running) { settingsDialog.setEnabled(!running); };
  mainWindow.showAbout = [&] { aboutBox.showAndRaise(); };
  mainWindow.showHelp = [&] { helpWindow.showAndRaise(); };

  mainWindow.show();
  return QApplication::exec();
}
