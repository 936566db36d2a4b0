// zolt-run runs a project file with no window and prints the outcome as one JSON object, or,
// given --task, checks a whole class's files against a task (tools/class_check_run.h).
// Every option is one row of kOptions: the parser, the usage lines and --help all read that
// table, so none of them can know an option the others do not. The manual page
// (packaging/man/zolt-run.1) lists the same options; tests/package checks the three agree.
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/io_error.h"
#include "files/task_places.h"
#include "files/user_places.h"
#include "lang/cp1251.h"
#include "tools/class_check_run.h"
#include "tools/headless_run.h"
#include "tools/run_exports.h"
#include "tools/standard_output.h"

#ifdef _WIN32
// shellapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
#include <fcntl.h>
#include <io.h>
// clang-format on
#endif

namespace {

constexpr int kClean = 0;
constexpr int kReported = 1;
constexpr int kUnusable = 2;

// The two things zolt-run does; an option belongs to one of them or to both.
enum class Command { kRun, kClassCheck, kBoth };

// Everything the command line can say, filled by the rows of kOptions.
struct CommandLine {
  std::optional<std::string> png;
  std::optional<std::string> svg;
  std::optional<std::string> pdf;
  bool marker = false;
  std::optional<std::string> task;
  std::optional<std::string> html;
  std::optional<std::string> csv;
  std::optional<std::string> csvSemicolon;
  std::optional<std::string> xlsx;
  std::optional<std::string> marks;
  bool help = false;
  bool version = false;
  std::vector<std::string> operands;  // PROJECT, or the class's files and folders
};

struct Option {
  std::string_view name;
  std::string_view valueName;  // empty for a switch
  Command command;
  std::string_view help;
  // Exactly one of the two is set: where the value goes, or the switch it turns on.
  std::optional<std::string> CommandLine::*value = nullptr;
  bool CommandLine::*flag = nullptr;
};

// The option that turns a run into a class check.
constexpr std::string_view kClassCheckOption = "--task";

// In the order --help lists them. A new option is one row here and its field above (for the
// class check, also in tools::ClassCheckRequest, which main fills).
constexpr Option kOptions[] = {
    {"--png", "ФАЙЛ", Command::kRun, "записать поле, 500 x 400 точек, рисунком PNG",
     &CommandLine::png},
    {"--svg", "ФАЙЛ", Command::kRun, "записать поле рисунком SVG, каждый отрезок линией",
     &CommandLine::svg},
    {"--pdf", "ФАЙЛ", Command::kRun,
     "записать страницу печати в PDF A4: заголовок, рисунок, программа", &CommandLine::pdf},
    {"--marker", "", Command::kRun, "нарисовать стрелку исполнителя на рисунке --png", nullptr,
     &CommandLine::marker},
    {kClassCheckOption, "N", Command::kClassCheck,
     "проверить по задаче N: от 1 до 41 или задаче учителя до 999", &CommandLine::task},
    {"--html", "ФАЙЛ", Command::kClassCheck,
     "записать и страницу учителя: итог и рисунок каждого файла", &CommandLine::html},
    {"--csv", "ФАЙЛ", Command::kClassCheck,
     "записать и список для журнала: строка с итогом на файл", &CommandLine::csv},
    {"--csv-semicolon", "ФАЙЛ", Command::kClassCheck,
     "записать тот же список через \";\", как его ждёт русский Excel", &CommandLine::csvSemicolon},
    {"--xlsx", "ФАЙЛ", Command::kClassCheck,
     "записать и журнал .xlsx: ученик, задача, дата, итог, оценка", &CommandLine::xlsx},
    {"--marks", "ФАЙЛ", Command::kClassCheck,
     "взять оценки журнала из таблицы ФАЙЛ (строки \"решена = 5\")", &CommandLine::marks},
    {"--help", "", Command::kBoth, "показать эту справку и выйти", nullptr, &CommandLine::help},
    {"--version", "", Command::kBoth, "показать версию и выйти", nullptr, &CommandLine::version},
};

const Option* findOption(std::string_view name) {
  for (const Option& option : kOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

std::string optionText(const Option& option) {
  std::string text(option.name);
  if (!option.valueName.empty()) text += " " + std::string(option.valueName);
  return text;
}

// Characters, not bytes: the texts are Russian.
std::size_t shownWidth(std::string_view utf8) {
  std::size_t shown = 0;
  for (const char c : utf8) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return shown;
}

// The help fits a terminal of 80 columns.
constexpr std::size_t kHelpWidth = 80;
// "   или: " before a usage line, and as much before each of its continuations.
constexpr std::size_t kUsageIndent = 9;

// "zolt-run [--png FILE] ... PROJECT" for one command; the option that selects the class
// check is written without brackets, as it must be given. A line too long for the help goes
// on under itself.
std::string usageLine(Command command, std::string_view operands) {
  std::string line = "zolt-run";
  std::size_t width = kUsageIndent + line.size();
  const auto add = [&](const std::string& part) {
    if (width + 1 + shownWidth(part) > kHelpWidth) {
      line += "\n" + std::string(kUsageIndent + 9, ' ') + part;
      width = kUsageIndent + 9 + shownWidth(part);
    } else {
      line += " " + part;
      width += 1 + shownWidth(part);
    }
  };
  for (const Option& option : kOptions) {
    if (option.command != command) continue;
    add(option.name == kClassCheckOption ? optionText(option) : "[" + optionText(option) + "]");
  }
  add(std::string(operands));
  return line;
}

// The operands as the usage lines and the usage errors name them.
constexpr std::string_view kProject = "ПРОЕКТ";
constexpr std::string_view kFilesOrFolders = "ФАЙЛ_ИЛИ_ПАПКА...";

std::string usage() {
  return "Запуск: " + usageLine(Command::kRun, kProject) +
         "\n   или: " + usageLine(Command::kClassCheck, kFilesOrFolders) +
         "\n   или: zolt-run --help | --version\n";
}

// Option names are ASCII, the texts Russian: the column is padded by characters, not bytes.
std::string optionLines(Command command) {
  std::string out;
  for (const Option& option : kOptions) {
    if (option.command != command) continue;
    std::string text = optionText(option);
    const std::size_t shown = shownWidth(text);
    // A name longer than the column has its text on the next line, under the column.
    if (shown > 12) {
      out += "  " + text + "\n" + std::string(15, ' ') + std::string(option.help) + "\n";
      continue;
    }
    text.append(12 - shown, ' ');
    out += "  " + text + " " + std::string(option.help) + "\n";
  }
  return out;
}

std::string helpText() {
  return usage() +
         "Выполняет файл проекта Zolt (.zlt) без окна, как программа после \"Загрузить\"\n"
         "и \"Выполнить\", и выводит итог одним объектом JSON.\n"
         "С --task проверяет файлы учеников и файлы .zlt прямо в каждой указанной папке\n"
         "по образцу задачи и выводит по строке JSON на файл; запускать в рабочей\n"
         "папке, где лежит папка задач.\n\n"
         "Запуск одного проекта:\n" +
         optionLines(Command::kRun) + "\nПроверка класса по задаче:\n" +
         optionLines(Command::kClassCheck) + "\nВ обоих случаях:\n" + optionLines(Command::kBoth) +
         "\nКод выхода запуска: 0 программа выполнена, 1 выполнение остановлено\n"
         "с сообщением (его держит \"error\" или \"fault\"), 2 проект не прочитан, файл\n"
         "не записан или параметры неверны.\n"
         "Код выхода проверки класса: 0 проверен каждый файл, каков бы ни был итог,\n"
         "2 параметры неверны, задача или образец не прочитаны или ничего не рисуют,\n"
         "страница, список, журнал или стандартный вывод не записаны.\n\n"
         "Поля JSON, итоги и пример для целого класса: man zolt-run\n";
}

int fail(const std::string& message) {
  std::fprintf(stderr, "zolt-run: %s\n", message.c_str());
  return kUnusable;
}

int failUsage(const std::string& message) {
  std::fprintf(stderr, "zolt-run: %s\n%sПодробнее: zolt-run --help\n", message.c_str(),
               usage().c_str());
  return kUnusable;
}

// Fills line from the arguments by the table; returns the problem, or nothing when they can
// be used. A value is the next argument whatever it looks like; an option may come before or
// after the files, and only once.
std::optional<std::string> parseCommandLine(std::span<const char* const> arguments,
                                            CommandLine& line) {
  std::vector<const Option*> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!argument.starts_with("--")) {
      line.operands.emplace_back(argument);
      continue;
    }
    const Option* option = findOption(argument);
    if (option == nullptr) return "неизвестный параметр " + std::string(argument);
    for (const Option* earlier : given) {
      if (earlier == option) return "параметр " + std::string(argument) + " указан дважды";
    }
    given.push_back(option);
    if (option->flag != nullptr) {
      line.*(option->flag) = true;
    } else if (i + 1 < arguments.size()) {
      line.*(option->value) = arguments[++i];
    } else {
      return "после " + std::string(argument) + " нужен " + std::string(option->valueName);
    }
  }
  if (line.help || line.version) return std::nullopt;
  const Command command = line.task ? Command::kClassCheck : Command::kRun;
  for (const Option* option : given) {
    if (option->command == Command::kBoth || option->command == command) continue;
    return command == Command::kRun
               ? std::string(option->name) + " нужен для проверки класса: укажите и " +
                     std::string(kClassCheckOption) + " N"
               : std::string(option->name) + " нужен для запуска одного проекта, не с " +
                     std::string(kClassCheckOption);
  }
  if (line.operands.empty()) {
    return command == Command::kRun ? "не указан " + std::string(kProject)
                                    : "не указан ни один " + std::string(kFilesOrFolders);
  }
  if (command == Command::kRun && line.operands.size() > 1) {
    return "только один " + std::string(kProject) + " за раз (чтобы проверить класс, укажите " +
           std::string(kClassCheckOption) + " N)";
  }
  return std::nullopt;
}

void dropQtMessage(QtMsgType /*type*/, const QMessageLogContext& /*context*/,
                   const QString& /*message*/) {}

int runProject(const CommandLine& line, int argc, char** argv) {
  const std::string& project = line.operands.front();
  std::optional<tools::HeadlessRun> run;
  try {
    run.emplace(tools::readProject(project));
  } catch (const std::exception& e) {
    // The reader's message names the file and says why.
    return fail(lang::cp1251ToUtf8(files::failureMessage(e)));
  }
  run->run();
  try {
    if (line.png) tools::saveFieldPng(run->host(), *line.png, line.marker);
    if (line.svg) tools::saveFieldSvg(run->host(), *line.svg);
    if (line.pdf) {
      // The page's text needs fonts, and fonts need a GUI application; the runner never has a
      // display, so it takes the offscreen platform whatever the desktop session says. What Qt
      // says while it starts (no runtime folder outside a desktop session) is no outcome of the
      // run, and scripts read stderr for the runner's own messages.
      qputenv("QT_QPA_PLATFORM", "offscreen");
      qInstallMessageHandler(dropQtMessage);
      const QGuiApplication fonts(argc, argv);
      tools::saveProgramPdf(run->host(), *line.pdf, project);
    }
  } catch (const std::exception& e) {
    return fail(lang::cp1251ToUtf8(files::failureMessage(e)));
  }
  tools::printOut(run->json() + '\n');
  return run->clean() ? kClean : kReported;
}

// The arguments as UTF-8, the encoding every name takes into a path (files::pathFromUtf8). On
// Windows they are read from the UTF-16 command line: the narrow argv is in the ANSI code page,
// where Cyrillic names break. The same bytes go to the output on both platforms: standard
// output and error are binary, so a line ends in LF there too.
std::vector<std::string> utf8Arguments(int argc, char** argv) {
  std::vector<std::string> arguments;
#ifdef _WIN32
  (void)argc;
  (void)argv;
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 1; wide != nullptr && i < count; ++i) {
    arguments.push_back(QString::fromWCharArray(wide[i]).toStdString());
  }
  ::LocalFree(wide);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
#else
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
#endif
  return arguments;
}

int runCommandLine(int argc, char** argv) {
  CommandLine line;
  const std::vector<std::string> utf8 = utf8Arguments(argc, argv);
  std::vector<const char*> pointers;
  pointers.reserve(utf8.size());
  for (const std::string& argument : utf8) pointers.push_back(argument.c_str());
  const std::span<const char* const> arguments(pointers);
  if (const auto problem = parseCommandLine(arguments, line)) return failUsage(*problem);
  if (line.help) {
    tools::printOut(helpText());
    return kClean;
  }
  if (line.version) {
    tools::printOut(std::string("zolt-run ") + ZOLT_VERSION + '\n');
    return kClean;
  }
  if (line.task) {
    // The places the window reads tasks from, so both check against the same references; a
    // copy that is not installed reads the library's from the current folder's "Эталоны".
    const std::filesystem::path program = files::runningProgramFolder();
    files::UserPlaces user = files::userPlaces(program);
    user.installedData = files::installedDataNear(program);
    std::string note;
    files::setTaskPlaces(files::taskPlacesAtStart(user, note));
    if (!note.empty()) std::fprintf(stderr, "zolt-run: %s\n", lang::cp1251ToUtf8(note).c_str());
    return tools::runClassCheck({.task = *line.task,
                                 .html = line.html,
                                 .csv = line.csv,
                                 .csvSemicolon = line.csvSemicolon,
                                 .xlsx = line.xlsx,
                                 .marks = line.marks,
                                 .paths = line.operands});
  }
  return runProject(line, argc, argv);
}

}  // namespace

// Whatever the command, its output must have reached standard output: a failed write makes
// any outcome a failure (the class check says so itself, before its own status).
int main(int argc, char** argv) {
  const int status = runCommandLine(argc, argv);
  if (const std::string failure = tools::outputFailure(); !failure.empty()) {
    if (status != kUnusable) fail(failure);
    return kUnusable;
  }
  return status;
}
