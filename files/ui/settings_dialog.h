#pragma once
// TForm2, "Настройки": the cell size and the working mode, written to size.ini by "Принять".
// Not modal; it only hides, it is never closed.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "files/dialogs.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace files {

class TForm2 : public QWidget {
 public:
  struct Hooks {
    // The main window's shared WorkMode.
    std::function<void(std::uint16_t)> setWorkMode;
    // TForm1::FormCreate, the new-project reset that reads size.ini.
    std::function<void()> resetMainWindow;
    // Runs a button's handler inside the main window's one exception boundary.
    std::function<void(const std::function<void()>&)> guard;
  };

  TForm2(files::Dialogs& dialogs, Hooks hooks, QWidget* parent = nullptr);

  // The refresh from size.ini; throws IoError when the file cannot be read.
  void FormCreate();
  // "Принять"; throws when the cell size is refused or size.ini cannot be written.
  void Button2Click();
  // "Отменить".
  void Button1Click();

  std::uint16_t SettingsCellSize = 0;

  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  QGroupBox* GroupBox3;
  QComboBox* Combo1;
  QComboBox* Box2;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  void buildControls();
  void runGuarded(const std::function<void()>& handler);

  files::Dialogs& dialogs_;
  Hooks hooks_;
};

}  // namespace files
