// The program's start: the options that need no window, the pupil's working folder made or
// mended from the installed data (files/first_start.h), then the window, with a project named
// on the command line opened in it (a double-click on a .zlt file).
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "app/dialogs/dialogs.h"
#include "app/window/program_windows.h"
#include "check/new_task.h"
#include "files/first_start.h"
#include "files/fs_path.h"
#include "files/qt_text.h"
#include "files/task_places.h"
#include "files/user_places.h"
#include "lang/cp1251.h"

namespace {

// In UTF-8, as zolt-run's help: both go to a terminal, never into a Windows-1251 file.
constexpr const char* kHelp =
    "Запуск: zolt [ПРОЕКТ]\n"
    "   или: zolt --help | --version\n"
    "Открывает окно Zolt; с ПРОЕКТОМ (файлом .zlt) сразу загружает его.\n"
    "При запуске рабочая папка ученика (Документы/Zolt) создаётся или дополняется из\n"
    "установленных файлов (size.ini и папка задач); файл, который там уже есть, не\n"
    "заменяется. Образцы решений задач в неё не копируются.\n\n"
    "  --help        показать эту справку и выйти\n"
    "  --version     показать версию и выйти\n"
    "  --work ПАПКА  работать в ПАПКЕ вместо обычной рабочей папки (она создаётся\n"
    "                и дополняется так же)\n"
    "  --data ПАПКА  брать установленные файлы из ПАПКИ (для запуска из исходников)\n\n"
    "Выполнение проекта без окна и проверка класса: zolt-run --help\n";

// A program of the Windows subsystem has no console of its own: text asked for on the command
// line goes to the console it was started from, unless its output is redirected already.
void reachTheConsole() {
#ifdef _WIN32
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if ((out == nullptr || out == INVALID_HANDLE_VALUE) && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
    [[maybe_unused]] FILE* console = std::freopen("CONOUT$", "w", stdout);
    ::SetConsoleOutputCP(CP_UTF8);  // the help is UTF-8
  }
#endif
}

// 0 when the text was printed whole, 2 when the output refused it.
int print(const char* text) {
  reachTheConsole();
  const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written) std::fputs("zolt: стандартный вывод не записан\n", stderr);
  return written ? 0 : 2;
}

struct StartOptions {
  std::optional<std::filesystem::path> data;
  std::optional<std::filesystem::path> work;
  std::optional<std::filesystem::path> project;
  QString problem;  // an argument the program cannot use
};

// Qt's own options (-platform, -style) are already taken out of the arguments by the
// application; the rest are Unicode on every platform.
StartOptions readOptions(const QStringList& arguments) {
  StartOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QStringLiteral("--data") && i + 1 < arguments.size()) {
      options.data = files::toPath(arguments[++i]);
    } else if (argument == QStringLiteral("--work") && i + 1 < arguments.size()) {
      options.work = files::toPath(arguments[++i]);
    } else if (argument.startsWith(QStringLiteral("--"))) {
      options.problem = QStringLiteral("Неизвестный параметр \"%1\": он пропущен.").arg(argument);
    } else if (!options.project) {
      options.project = files::toPath(argument);
    }
  }
  return options;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so they need no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    return print("zolt " ZOLT_VERSION "\n");
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return print(kHelp);
  QApplication application(argc, argv);
  app::prepareApplication(application);
  StartOptions options = readOptions(QCoreApplication::arguments());
  // A project named relative to where the program was started, before the working folder
  // becomes the current one.
  std::error_code ec;
  if (options.project) options.project = std::filesystem::absolute(*options.project, ec);
  files::UserPlaces places =
      files::userPlaces(files::toPath(QCoreApplication::applicationDirPath()));
  if (options.data) places.installedData = *options.data;
  if (options.work) {
    places.workingFolder = std::filesystem::absolute(*options.work, ec);
  } else {
    places.workingFolder =
        files::adoptOldWorkingFolder(places.oldWorkingFolder, places.workingFolder);
  }
  std::string classFolderNote;
  files::setTaskPlaces(files::taskPlacesAtStart(places, classFolderNote));
  std::vector<std::string> problems =
      files::prepareWorkingFolder(places.installedData, places.workingFolder);
  std::filesystem::current_path(places.workingFolder, ec);
  if (ec && problems.empty()) {
    problems.push_back(lang::utf8ToCp1251("Не удалось перейти в рабочую папку \"" +
                                          files::utf8Of(places.workingFolder) + "\""));
  }
  // A teacher's task save that a kill or a power cut stopped is finished before any task is
  // read, and before the references an older version left among the tasks move: what it puts
  // back moves with them.
  for (std::string& failure : check::recoverTaskSaves()) problems.push_back(std::move(failure));
  for (std::string& note : files::moveOwnReferences(places.workingFolder, places.privateData)) {
    problems.push_back(std::move(note));
  }
  app::PlatformDialogs dialogs;
  app::ProgramWindows windows(dialogs);
  app::MainWindow& window = windows.mainWindow();
  window.show();
  if (!problems.empty()) {
    dialogs.showError(&window, files::toQString(files::firstStartReport(problems)));
  }
  if (!classFolderNote.empty()) {
    dialogs.showError(&window, files::toQString(classFolderNote));
  }
  if (!options.problem.isEmpty()) dialogs.showError(&window, options.problem);
  if (options.project) window.openProject(*options.project);
  return QApplication::exec();
}
