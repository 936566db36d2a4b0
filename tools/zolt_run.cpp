// zolt-run [--png FILE] [--svg FILE] [--pdf FILE] [--marker] PROJECT
// Runs a project file with no window and prints the outcome as one JSON object. --png saves the
// field (with the marker when --marker is given), --svg the field as lines, --pdf the printed page.
// Exit status: 0 clean run, 1 an error line or an error box, 2 unreadable project or bad use.
// zolt-run --task N [--html REPORT.html] FILE_OR_FOLDER... checks a class (tools/class_check.h).
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "lang/cp1251.h"
#include "tools/class_check.h"
#include "tools/headless_run.h"
#include "tools/run_exports.h"

namespace {

constexpr int kClean = 0;
constexpr int kReported = 1;
constexpr int kUnusable = 2;

struct Arguments {
  std::optional<std::string> png;
  std::optional<std::string> svg;
  std::optional<std::string> pdf;
  bool marker = false;
  std::string project;
};

// Options may come in any order before or after PROJECT; exactly one PROJECT.
std::optional<Arguments> parseArguments(int argc, char** argv) {
  Arguments args;
  bool haveProject = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--png" && i + 1 < argc) {
      args.png = argv[++i];
    } else if (a == "--svg" && i + 1 < argc) {
      args.svg = argv[++i];
    } else if (a == "--pdf" && i + 1 < argc) {
      args.pdf = argv[++i];
    } else if (a == "--marker") {
      args.marker = true;
    } else if (!a.starts_with("--") && !haveProject) {
      args.project = a;
      haveProject = true;
    } else {
      return std::nullopt;
    }
  }
  if (!haveProject) return std::nullopt;
  return args;
}

void dropQtMessage(QtMsgType /*type*/, const QMessageLogContext& /*context*/,
                   const QString& /*message*/) {}

int fail(const std::string& message) {
  std::fprintf(stderr, "zolt-run: %s\n", message.c_str());
  return kUnusable;
}

}  // namespace

int main(int argc, char** argv) {
  if (tools::isClassCheck(argc, argv)) return tools::runClassCheck(argc, argv);
  const auto args = parseArguments(argc, argv);
  if (!args)
    return fail("usage: zolt-run [--png FILE] [--svg FILE] [--pdf FILE] [--marker] PROJECT");
  std::optional<tools::HeadlessRun> run;
  try {
    run.emplace(tools::readProject(args->project));
  } catch (const std::exception& e) {
    return fail("cannot read " + args->project + ": " + lang::cp1251ToUtf8(e.what()));
  }
  run->run();
  if (args->png && !tools::saveFieldPng(run->host(), *args->png, args->marker)) {
    return fail("cannot write " + *args->png);
  }
  try {
    if (args->svg) tools::saveFieldSvg(run->host(), *args->svg);
    if (args->pdf) {
      // The page's text needs fonts, and fonts need a GUI application; the runner never has a
      // display, so it takes the offscreen platform whatever the desktop session says. What Qt
      // says while it starts (no runtime folder outside a desktop session) is no outcome of the
      // run, and scripts read stderr for the runner's own messages.
      qputenv("QT_QPA_PLATFORM", "offscreen");
      qInstallMessageHandler(dropQtMessage);
      const QGuiApplication fonts(argc, argv);
      tools::saveProgramPdf(run->host(), *args->pdf);
    }
  } catch (const std::exception& e) {
    return fail(lang::cp1251ToUtf8(e.what()));
  }
  std::printf("%s\n", run->json().c_str());
  return run->clean() ? kClean : kReported;
}
