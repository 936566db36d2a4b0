// zolt-run runs a project file with no window and prints the outcome as one JSON object, or,
// given --task, checks a whole class's files against a task (tools/class_check.h).
// Every option is one row of kOptions: the parser, the usage lines and --help all read that
// table, so none of them can know an option the others do not. The manual page
// (packaging/man/zolt-run.1) lists the same options; tests/package checks the three agree.
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lang/cp1251.h"
#include "tools/class_check.h"
#include "tools/headless_run.h"
#include "tools/run_exports.h"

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
    {"--png", "FILE", Command::kRun, "write the field, 500 x 400 pixels, as a PNG picture",
     &CommandLine::png},
    {"--svg", "FILE", Command::kRun, "write the field as an SVG picture, each drawn segment a line",
     &CommandLine::svg},
    {"--pdf", "FILE", Command::kRun,
     "write the printed page (title, drawing, program) as an A4 PDF", &CommandLine::pdf},
    {"--marker", "", Command::kRun, "paint the executor's arrow on the --png picture", nullptr,
     &CommandLine::marker},
    {kClassCheckOption, "N", Command::kClassCheck,
     "check against task N: 1 to 41, or a teacher's own up to 999", &CommandLine::task},
    {"--html", "FILE", Command::kClassCheck,
     "also write the teacher's page: each file's verdict and drawing", &CommandLine::html},
    {"--csv", "FILE", Command::kClassCheck,
     "also write the gradebook list: a row per file with its verdict", &CommandLine::csv},
    {"--help", "", Command::kBoth, "print this help and exit", nullptr, &CommandLine::help},
    {"--version", "", Command::kBoth, "print the version and exit", nullptr, &CommandLine::version},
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

// "zolt-run [--png FILE] ... PROJECT" for one command; the option that selects the class
// check is written without brackets, as it must be given.
std::string usageLine(Command command, std::string_view operands) {
  std::string line = "zolt-run";
  for (const Option& option : kOptions) {
    if (option.command != command) continue;
    line += option.name == kClassCheckOption ? " " + optionText(option)
                                             : " [" + optionText(option) + "]";
  }
  return line + " " + std::string(operands);
}

std::string usage() {
  return "Usage: " + usageLine(Command::kRun, "PROJECT") +
         "\n  or:  " + usageLine(Command::kClassCheck, "FILE_OR_FOLDER...") +
         "\n  or:  zolt-run --help | --version\n";
}

void printOptions(Command command) {
  for (const Option& option : kOptions) {
    if (option.command == command) {
      std::printf("  %-12s %s\n", optionText(option).c_str(), std::string(option.help).c_str());
    }
  }
}

void printHelp() {
  std::printf("%s", usage().c_str());
  std::printf(
      "Runs a Zolt project file (.zlt) with no window, as the program does after\n"
      "loading it and pressing \"Выполнить\", and prints the outcome as one JSON object.\n"
      "With --task it checks pupils' project files, and the .zlt files directly inside\n"
      "each folder given, against a task's reference and prints one JSON line per file;\n"
      "run it in the working directory that holds the task folder.\n\n"
      "Running one project:\n");
  printOptions(Command::kRun);
  std::printf("\nChecking a class against a task:\n");
  printOptions(Command::kClassCheck);
  std::printf("\nEither way:\n");
  printOptions(Command::kBoth);
  std::printf(
      "\nExit status of a run: 0 a clean run, 1 the run stopped with a message (\"error\"\n"
      "or \"fault\" holds it), 2 the project cannot be read, a file cannot be written or\n"
      "the arguments are wrong.\n"
      "Exit status of a class check: 0 every file was checked, whatever its verdict,\n"
      "2 wrong arguments, a task or reference that cannot be read or draws nothing,\n"
      "or a page or list that cannot be written.\n\n"
      "The JSON fields, the verdicts and an example for a whole class: man zolt-run\n");
}

int fail(const std::string& message) {
  std::fprintf(stderr, "zolt-run: %s\n", message.c_str());
  return kUnusable;
}

int failUsage(const std::string& message) {
  std::fprintf(stderr, "zolt-run: %s\n%sMore: zolt-run --help\n", message.c_str(), usage().c_str());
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
    if (option == nullptr) return "unknown option " + std::string(argument);
    for (const Option* earlier : given) {
      if (earlier == option) return std::string(argument) + " is given twice";
    }
    given.push_back(option);
    if (option->flag != nullptr) {
      line.*(option->flag) = true;
    } else if (i + 1 < arguments.size()) {
      line.*(option->value) = arguments[++i];
    } else {
      return std::string(argument) + " needs a " + std::string(option->valueName);
    }
  }
  if (line.help || line.version) return std::nullopt;
  const Command command = line.task ? Command::kClassCheck : Command::kRun;
  for (const Option* option : given) {
    if (option->command == Command::kBoth || option->command == command) continue;
    return command == Command::kRun
               ? std::string(option->name) + " is for checking a class: give " +
                     std::string(kClassCheckOption) + " N too"
               : std::string(option->name) + " is for running one project, not with " +
                     std::string(kClassCheckOption);
  }
  if (line.operands.empty()) {
    return command == Command::kRun ? "no PROJECT given" : "no file or folder to check";
  }
  if (command == Command::kRun && line.operands.size() > 1) {
    return "one PROJECT at a time (to check a class, use " + std::string(kClassCheckOption) + " N)";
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
    return fail(lang::cp1251ToUtf8(e.what()));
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
      tools::saveProgramPdf(run->host(), *line.pdf);
    }
  } catch (const std::exception& e) {
    return fail(lang::cp1251ToUtf8(e.what()));
  }
  std::printf("%s\n", run->json().c_str());
  return run->clean() ? kClean : kReported;
}

}  // namespace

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

int main(int argc, char** argv) {
  CommandLine line;
  const std::vector<std::string> utf8 = utf8Arguments(argc, argv);
  std::vector<const char*> pointers;
  pointers.reserve(utf8.size());
  for (const std::string& argument : utf8) pointers.push_back(argument.c_str());
  const std::span<const char* const> arguments(pointers);
  if (const auto problem = parseCommandLine(arguments, line)) return failUsage(*problem);
  if (line.help) {
    printHelp();
    return kClean;
  }
  if (line.version) {
    std::printf("zolt-run %s\n", ZOLT_VERSION);
    return kClean;
  }
  if (line.task) {
    return tools::runClassCheck(
        {.task = *line.task, .html = line.html, .csv = line.csv, .paths = line.operands});
  }
  return runProject(line, argc, argv);
}
