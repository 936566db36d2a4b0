#pragma once
// SettingsDialog, "Настройки": the cell size and the working mode, written to size.ini by
// "Принять". Not modal; it only hides, it is never closed.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/dialogs/dialogs_port.h"
#include "field/world.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace app {

class SettingsDialog : public QWidget {
 public:
  struct Hooks {
    // Sets the main window's working mode.
    std::function<void(field::WorkingMode)> setWorkingMode;
    // MainWindow::resetProject, the new-project reset that reads size.ini.
    std::function<void()> resetMainWindow;
    // Runs a button's handler inside the main window's one exception boundary; required.
    std::function<void(const std::function<void()>&)> guard;
  };

  SettingsDialog(Dialogs& dialogs, Hooks hooks, QWidget* parent = nullptr);

  // The refresh from size.ini, or the usual values when there is none; throws IoError when
  // the file is there but cannot be read.
  void refreshFromSettings();
  // "Принять"; throws when the cell size is refused or size.ini cannot be written.
  void accept();
  // "Отменить".
  void cancel();

  std::uint16_t acceptedCellSize = 0;

  QGroupBox* middleRule;
  QGroupBox* topRule;
  QGroupBox* bottomRule;
  QComboBox* cellSizeBox;
  QComboBox* modeBox;
  QLabel* cellSizeLabel;
  QLabel* modeLabel;
  QPushButton* cancelButton;
  QPushButton* acceptButton;

 private:
  void buildControls();
  void runGuarded(const std::function<void()>& handler);

  Dialogs& dialogs_;
  Hooks hooks_;
};

}  // namespace app
