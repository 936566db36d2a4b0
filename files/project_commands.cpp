/*
 * Carries out saving, saving under a chosen name and loading, with the window and the dialogs
 * reached only through their interfaces. Both save commands end in Save, which takes the title
 * from the file name and writes the window's state. Loading goes through the settings file: the
 * project's numbers are written there, the window resets itself from them, and then the program
 * lines are put in.
 */
#include "files/project_commands.h"

#include <QFile>
#include <QString>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/safe_write.h"
#include "files/settings_file.h"
#include "files/settings_writer.h"
#include "lang/cp1251.h"

namespace files {
namespace {

std::filesystem::path pathOf(const QString& chosen) {
  return std::filesystem::path(QFile::encodeName(chosen).toStdString());
}

std::string cp1251Name(const std::filesystem::path& path) { return lang::utf8ToCp1251(path.string()); }

const std::string& newProjectTitle() {
  static const std::string title = lang::utf8ToCp1251("Новый проект");
  return title;
}

}  // namespace

ProjectCommands::ProjectCommands(ProjectWindow& window, files::Dialogs& dialogs, QWidget* dialogParent)
    : window_(window), dialogs_(dialogs), parent_(dialogParent) {}

void ProjectCommands::GetName(const std::filesystem::path& fileName) {
  window_.setTitle(titleFromFileName(cp1251Name(fileName)));
}

void ProjectCommands::Save(const std::filesystem::path& fileName) {
  GetName(fileName);
  writeFileSafely(fileName,
                  projectFileBytes(window_.cellSize(), window_.workMode(), window_.programText()));
}

void ProjectCommands::N12Click() {
  // The title doubles as the record of the file's name. While it is still the new-project title
  // there is no name to save under, so the user is asked; otherwise the name is rebuilt from the
  // title, without a folder.
  const std::string title = window_.title();
  if (title == newProjectTitle()) {
    N6Click();
    return;
  }
  Save(fsPath(bareProjectFileName(title)));
}

void ProjectCommands::N6Click() {
  const auto chosen = dialogs_.chooseSaveFile(parent_, QStringLiteral("Мой проект1.zlt"),
                                              QString::fromUtf8(kProjectFilter));
  if (chosen) Save(pathOf(*chosen));
}

// Everything that can fail before the reset (open, header, size.ini) fails before anything
// changes; the editor gets the file's lines only after the reset has succeeded.
void ProjectCommands::N7Click() {
  if (!dialogs_.askOkCancel(
          parent_, QStringLiteral("При загрузке проекта все не сохраненые данные будут потеряны."))) {
    return;
  }
  const auto chosen = dialogs_.chooseOpenFile(parent_, QString::fromUtf8(kProjectFilter));
  if (!chosen) return;
  const std::filesystem::path path = pathOf(*chosen);
  std::string data;
  try {
    data = readWholeFileAt(path);
  } catch (const IoError& e) {
    throw IoError(lang::utf8ToCp1251("Не удалось открыть проект \"") + cp1251Name(path) + "\": " +
                  e.what());
  }
  const ProjectFile project = parseProjectFile(data, cp1251Name(path));
  // Must precede FormCreate, which reads these numbers back from size.ini; the other way round the
  // reset would use the previous project's cell size and mode.
  writeSettingsFile(numericSettingsBytes(project.cellSize, project.workMode));
  window_.FormCreate();
  field::ProgramText& text = window_.programText();
  text.clear();
  for (const std::string& line : project.lines) text.append(line);
  // Comes last, so that the run command finds the loaded lines in place.
  if (window_.workMode() == 1) window_.Button4Click();
}

}  // namespace files
