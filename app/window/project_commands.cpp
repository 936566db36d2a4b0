#include "app/window/project_commands.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include "field/new_project.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/qt_text.h"
#include "files/safe_write.h"
#include "files/settings_file.h"
#include "files/settings_writer.h"
#include "lang/cp1251.h"
#include "lang/keywords.h"
#include "lang/normalize.h"

namespace app {
namespace {

std::filesystem::path pathOf(const QString& chosen) { return files::toPath(chosen); }

std::string cp1251Name(const std::filesystem::path& path) {
  return lang::utf8ToCp1251(files::utf8Of(path));
}

// Whether the syntax check took the title from a header line whose name had characters with no
// Windows-1251 form: the "?" in it then stands for characters the pupil typed.
bool titleLostCharacters(const field::ProgramText& text, const std::string& title) {
  if (title.find('?') == std::string::npos) return false;
  const std::string header = lang::word(lang::Keyword::kProgram) + title;
  for (int i = 0; i < text.count(); ++i) {
    if (text.lostCharacters(i) && lang::normalizeLine(text.line(i)).ends_with(header)) return true;
  }
  return false;
}

// The wait cursor while a load reads the file and fills the editor: the largest project takes
// about a third of a second, in which the window does not answer.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

ProjectCommands::ProjectCommands(ProjectWindow& window, Dialogs& dialogs, QWidget* dialogParent)
    : window_(window), dialogs_(dialogs), parent_(dialogParent) {}

void ProjectCommands::setTitleFromFileName(const std::filesystem::path& fileName) {
  const std::string title = files::titleFromFileName(cp1251Name(fileName));
  std::string lastPart = files::utf8Of(fileName);
  lastPart.erase(0, lastPart.find_last_of("\\:/") + 1);
  replacedTitle_.reset();
  if (lang::cp1251ToUtf8(lang::utf8ToCp1251(lastPart)) != lastPart) replacedTitle_ = title;
  window_.setTitle(title);
}

void ProjectCommands::saveTo(const std::filesystem::path& fileName) {
  setTitleFromFileName(fileName);
  const std::string bytes =
      files::projectFileBytes(window_.cellSize(), window_.workingMode(), window_.programText());
  files::requireLoadable(bytes, cp1251Name(fileName));
  files::writeFileSafely(fileName, bytes);
  fileName_ = fileName;
  window_.programMatchesFile();
}

void ProjectCommands::save() {
  const std::string title = window_.title();
  if (title == field::newProjectTitle() || title.empty() || title == replacedTitle_ ||
      titleLostCharacters(window_.programText(), title)) {
    saveAs();
    return;
  }
  saveTo(files::fsPath(files::bareProjectFileName(title)));
}

void ProjectCommands::saveAs() {
  const auto chosen = dialogs_.chooseSaveFile(parent_, QStringLiteral("Мой проект1.zlt"),
                                              QString::fromUtf8(files::kProjectFilter));
  if (chosen) saveTo(files::withProjectExtension(pathOf(*chosen)));
}

// Everything that can fail before the reset (open, header, size.ini) fails before anything
// changes; the editor gets the file's lines only after the reset has succeeded.
void ProjectCommands::load() {
  if (!dialogs_.askOkCancel(
          parent_,
          QStringLiteral("При загрузке проекта все не сохраненые данные будут потеряны."))) {
    return;
  }
  const auto chosen = dialogs_.chooseOpenFile(parent_, QString::fromUtf8(files::kProjectFilter));
  if (!chosen) return;
  loadFrom(pathOf(*chosen));
}

void ProjectCommands::loadFrom(const std::filesystem::path& path) {
  const WaitCursor wait;
  const std::string data = files::readProjectBytes(path, cp1251Name(path));
  const files::ProjectFile project = files::parseProjectFile(data, cp1251Name(path));
  files::writeSettingsFile(files::numericSettingsBytes(project.cellSize, project.workingMode));
  if (!window_.loadProject(project.lines)) return;
  fileName_ = path;
  window_.programMatchesFile();
}

}  // namespace app
