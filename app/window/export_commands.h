#pragma once
// "Сохранить рисунок…" and "Печать…": the window chooses the file or the printer; the pictures
// and the printed page are made in files/export, as zolt-run makes them.
#include <cstdint>
#include <optional>
#include <string>

#include "field/program_text.h"
#include "field/world.h"

class QWidget;

namespace app {

class Dialogs;
class PrintDialog;

// What heads every printed page besides the date, Windows-1251: the project's file name, the
// chosen task and its text, and the last check's verdict; empty where there is none.
struct PageHead {
  std::string fileName;
  std::optional<std::uint16_t> task;
  std::string taskText;
  std::string verdict;
};

class ExportCommands {
 public:
  // window is where the dialogs open; world and text are the lesson's.
  ExportCommands(QWidget& window, Dialogs& dialogs, const field::World& world,
                 const field::ProgramText& text);

  // The field as a PNG or an SVG picture under a name proposed from title. Throws
  // files::IoError for a name of another format and when the file cannot be written.
  void savePicture(const std::string& title);
  // The title, the field and the program on pages headed by head and dated today: to the
  // printer the dialog chooses (the platform's own for nullptr), or into a PDF file through
  // the safe write.
  void print(const std::string& title, const PageHead& head, PrintDialog* dialog);

 private:
  QWidget& window_;
  Dialogs& dialogs_;
  const field::World& world_;
  const field::ProgramText& text_;
};

}  // namespace app
