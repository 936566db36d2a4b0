#pragma once
// "Сохранить", "Сохранить Как..." and "Загрузить" without widgets: the main window lends its
// program text, settings, title and reset through ProjectWindow, and its boxes through Dialogs.
// Failures leave as exceptions (IoError, field::CellSizeError) for the window's one handler.
#include <cstdint>
#include <filesystem>
#include <string>

#include "files/dialogs.h"
#include "field/program_text.h"

class QWidget;

namespace files {

class ProjectWindow {
 public:
  virtual ~ProjectWindow() = default;
  virtual field::ProgramText& programText() = 0;
  virtual std::uint16_t cellSize() const = 0;
  virtual std::uint16_t workMode() const = 0;
  // Label1, Windows-1251.
  virtual std::string title() const = 0;
  virtual void setTitle(const std::string& title) = 0;
  // The new-project reset; it reads size.ini.
  virtual void FormCreate() = 0;
  // The run command.
  virtual void Button4Click() = 0;
};

class ProjectCommands {
 public:
  ProjectCommands(ProjectWindow& window, files::Dialogs& dialogs, QWidget* dialogParent = nullptr);

  // Sets the title from the name first, then replaces the file safely.
  void Save(const std::filesystem::path& fileName);
  void GetName(const std::filesystem::path& fileName);

  void N12Click();  // "Сохранить"
  void N6Click();   // "Сохранить Как..."
  void N7Click();   // "Загрузить"

 private:
  ProjectWindow& window_;
  files::Dialogs& dialogs_;
  QWidget* parent_;
};

}  // namespace files
