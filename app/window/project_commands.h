#pragma once
// "Сохранить", "Сохранить Как..." and "Загрузить" without widgets: the main window lends its
// program text, settings, title and reset through ProjectWindow, and its boxes through Dialogs.
// Failures leave as exceptions (IoError, field::CellSizeError) for the window's one handler.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/dialogs_port.h"
#include "field/program_text.h"
#include "field/world.h"

class QWidget;

namespace app {

class ProjectWindow {
 public:
  virtual ~ProjectWindow() = default;
  virtual field::ProgramText& programText() = 0;
  virtual std::uint16_t cellSize() const = 0;
  virtual field::WorkingMode workingMode() const = 0;
  // titleLabel, Windows-1251.
  virtual std::string title() const = 0;
  virtual void setTitle(const std::string& title) = 0;
  // A loaded project: the new-project reset with size.ini's settings, then lines in the text,
  // a manual-mode project's commands drawn again. False, with the failure shown, when the
  // reset failed.
  virtual bool loadProject(const std::vector<std::string>& lines) = 0;
  // The program text is now what a project file holds: it has just been saved or loaded.
  virtual void programMatchesFile() {}
};

class ProjectCommands {
 public:
  ProjectCommands(ProjectWindow& window, Dialogs& dialogs, QWidget* dialogParent = nullptr);

  // Sets the title from the name first, then replaces the file safely.
  void saveTo(const std::filesystem::path& fileName);
  void setTitleFromFileName(const std::filesystem::path& fileName);

  // "Сохранить". A title that cannot name a file as it reads (empty, or with characters that
  // had no Windows-1251 form in the file name or the program's header line) is asked for
  // through "Сохранить Как...".
  void save();
  void saveAs();  // "Сохранить Как..."
  void load();    // "Загрузить"
  // The load without the question and the dialog: a project named on the command line.
  void loadFrom(const std::filesystem::path& path);

  // The file the program text was last saved to or loaded from; none for a new project.
  const std::optional<std::filesystem::path>& fileName() const { return fileName_; }
  // The program text no longer comes from a file: a new project.
  void forgetFileName() { fileName_.reset(); }

 private:
  ProjectWindow& window_;
  Dialogs& dialogs_;
  QWidget* parent_;
  // The title last set from a file name that had characters with no Windows-1251 form.
  std::optional<std::string> replacedTitle_;
  std::optional<std::filesystem::path> fileName_;
};

}  // namespace app
