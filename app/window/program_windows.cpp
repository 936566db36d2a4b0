/*
 * Prepares the application and connects the main window's requests to the settings, about and help
 * windows. Those requests go through accessors that build a window on first use and return the
 * same one afterwards. The settings dialog acts back on the main window through the hooks it is
 * given when built.
 */
#include "app/window/program_windows.h"

#include <QApplication>

#include "app/dialogs/settings_dialog.h"
#include "app/editor/program_editor.h"
#include "app/translations.h"
#include "app/window/app_icon.h"
#include "app/window/main_menu.h"
#include "app/window/program_style.h"
#include "windows/about_box.h"
#include "windows/help_window.h"

namespace app {

void prepareApplication(QApplication& application) {
  QApplication::setApplicationName(QStringLiteral("zolt"));
  QGuiApplication::setDesktopFileName(QStringLiteral("ru.zolt.Zolt"));
  useProgramStyle();
  QApplication::setWindowIcon(appIcon());
  installQtRussian(application);
}

// The callbacks capture this, so they hold only while the object stays at one address; the deleted
// copy operations ensure that.
ProgramWindows::ProgramWindows(Dialogs& dialogs) : main_(dialogs) {
  main_.showSettings = [this] {
    SettingsDialog& dialog = settingsDialog();
    // The dialog outlives its closing, so it is refreshed before each showing.
    dialog.refreshFromSettings();
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
  };
  // The settings change the field and the project: not while a program runs.
  main_.runningChanged = [this](bool running) {
    // Tests the pointer instead of calling settingsDialog(), so that a run never builds a dialog
    // nobody has opened.
    if (settings_) settings_->setEnabled(!running);
  };
  main_.showAbout = [this] { aboutBox().showAndRaise(); };
  main_.showHelp = [this] { helpWindow().showAndRaise(); };
  // Shift+F1 and the editor's context menu: the help at the construct under the cursor.
  QObject::connect(
      &main_.editor(), &ProgramEditor::helpRequested, &main_,
      [this](std::optional<lang::Keyword> construct) { helpWindow().showAt(construct); });
}

// Defined here because unique_ptr needs the complete window types to delete them, and the header
// only declares them.
ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::leaveQuitToMainWindow(QWidget& window) {
  // Qt leaves windows without this attribute out when it decides whether the last one has closed.
  window.setAttribute(Qt::WA_QuitOnClose, false);
}

SettingsDialog& ProgramWindows::settingsDialog() {
  if (!settings_) {
    settings_ = std::make_unique<SettingsDialog>(
        main_.dialogs(),
        SettingsDialog::Hooks{
            [this](field::WorkingMode mode) { (void)main_.lesson().setWorkingMode(mode); },
            [this] { main_.resetProject(); },
            [this](const std::function<void()>& f) { main_.guarded(f); }});
    leaveQuitToMainWindow(*settings_);
  }
  return *settings_;
}

windows::AboutBox& ProgramWindows::aboutBox() {
  if (!about_) {
    about_ = std::make_unique<windows::AboutBox>();
    leaveQuitToMainWindow(*about_);
  }
  return *about_;
}

windows::HelpWindow& ProgramWindows::helpWindow() {
  if (!help_) {
    help_ = std::make_unique<windows::HelpWindow>(menuHelp());
    leaveQuitToMainWindow(*help_);
  }
  return *help_;
}

}  // namespace app
