#include "tools/class_check.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>

#include "check/task_reference.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "files/settings_file.h"
#include "files/task_library.h"
#include "lang/cp1251.h"
#include "tools/class_report.h"
#include "tools/headless_run.h"

namespace tools {
namespace {

constexpr int kChecked = 0;
constexpr int kUnusable = 2;

// File names need not be UTF-8; JSON and HTML must be.
std::string displayName(const std::filesystem::path& path) {
  return QString::fromUtf8(path.string()).toStdString();
}

bool isProjectName(const std::filesystem::path& path) {
  return QString::fromStdString(path.extension().string())
             .compare(QStringLiteral(".zlt"), Qt::CaseInsensitive) == 0;
}

std::string cp(std::string_view utf8) { return lang::utf8ToCp1251(utf8); }

struct Arguments {
  std::uint16_t task = 0;
  std::optional<std::string> html;
  std::vector<std::string> paths;
};

std::optional<std::uint16_t> taskNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < check::kFirstTask || n > check::kLastTask) return std::nullopt;
  return static_cast<std::uint16_t>(n);
}

std::optional<Arguments> parseArguments(int argc, char** argv) {
  Arguments args;
  bool haveTask = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--task" && i + 1 < argc && !haveTask) {
      const auto n = taskNumber(argv[++i]);
      if (!n) return std::nullopt;
      args.task = *n;
      haveTask = true;
    } else if (a == "--html" && i + 1 < argc && !args.html) {
      args.html = argv[++i];
    } else if (!a.starts_with("--")) {
      args.paths.emplace_back(a);
    } else {
      return std::nullopt;
    }
  }
  if (!haveTask || args.paths.empty()) return std::nullopt;
  return args;
}

int fail(const std::string& utf8) {
  std::fprintf(stderr, "zolt-run: %s\n", utf8.c_str());
  return kUnusable;
}

// The task's text, for the report's heading: line 1, or line 2 after a picture line.
std::string taskText(std::uint16_t task) {
  const std::vector<std::string> lines =
      files::splitLines(files::readWholeFile(files::taskFileName(task)));
  if (lines.empty()) return {};
  if (!lines[0].empty() && lines[0][0] == '$') return lines.size() > 1 ? lines[1] : std::string();
  return lines[0];
}

}  // namespace

files::ProjectFile readPupilProject(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) throw files::IoError(files::openErrorMessage(ENOENT));
  if (!std::filesystem::is_regular_file(status)) {
    throw files::IoError(cp("это не файл проекта, а папка или устройство"));
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxPupilFileBytes) {
    throw files::IoError(cp("файл слишком велик для проекта: " + std::to_string(size) + " байт"));
  }
  std::string bytes = files::readWholeFileAt(path);
  if (bytes.size() > kMaxPupilFileBytes) throw files::IoError(cp("файл слишком велик для проекта"));
  return files::parseProjectFile(bytes, lang::utf8ToCp1251(displayName(path)));
}

std::vector<PupilFile> pupilFiles(const std::vector<std::string>& arguments) {
  std::vector<PupilFile> result;
  for (const std::string& argument : arguments) {
    const std::filesystem::path path(argument);
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
      result.push_back({path, {}});
      continue;
    }
    std::vector<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end;
         it.increment(ec)) {
      if (isProjectName(it->path())) found.push_back(it->path());
    }
    if (ec) {
      result.push_back({path, cp("папку не удалось прочитать: ") + ec.message()});
      continue;
    }
    std::sort(found.begin(), found.end());
    for (std::filesystem::path& p : found) result.push_back({std::move(p), {}});
  }
  return result;
}

CheckedFile checkPupilFile(const PupilFile& file, const field::Drawing& reference) {
  CheckedFile checked{displayName(file.path), {}};
  if (!file.listingError.empty()) {
    checked.outcome = check::unreadableOutcome(file.listingError);
    return checked;
  }
  try {
    checked.outcome = check::checkProject(readPupilProject(file.path), reference);
  } catch (const std::exception& e) {
    checked.outcome = check::unreadableOutcome(files::errorBoxText(e.what()));
  }
  return checked;
}

std::string checkJson(const CheckedFile& file) {
  const check::CheckOutcome& o = file.outcome;
  return "{\"file\": " + jsonString(file.name) + ", \"verdict\": \"" +
         std::string(check::verdictName(o.verdict)) +
         "\", \"missing\": " + std::to_string(o.diff.missing.size()) +
         ", \"extra\": " + std::to_string(o.diff.extra.size()) +
         ", \"error\": " + jsonString(lang::cp1251ToUtf8(o.message)) + "}";
}

bool isClassCheck(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--task") return true;
  }
  return false;
}

int runClassCheck(int argc, char** argv) {
  const auto args = parseArguments(argc, argv);
  if (!args) {
    return fail("usage: zolt-run --task N [--html REPORT.html] FILE_OR_FOLDER...  (N from 1 to " +
                std::to_string(check::kLastTask) + ")");
  }
  ClassReport report;
  report.task = args->task;
  std::optional<field::Drawing> reference;
  try {
    report.taskText = taskText(args->task);
    reference = check::referenceDrawing(args->task);
  } catch (const std::exception& e) {
    return fail(lang::cp1251ToUtf8(e.what()));
  }
  if (!reference) {
    return fail("task " + std::to_string(args->task) + " has no reference: " +
                files::fsPath(check::referenceFileName(args->task)).string() +
                " is not in the current folder");
  }
  for (const PupilFile& file : pupilFiles(args->paths)) {
    CheckedFile checked = checkPupilFile(file, *reference);
    std::printf("%s\n", checkJson(checked).c_str());
    if (args->html) report.files.push_back(std::move(checked));
  }
  std::fflush(stdout);
  if (!args->html) return kChecked;
  report.reference = std::move(*reference);
  try {
    files::writeFileSafely(*args->html, classReportHtml(report));
  } catch (const std::exception& e) {
    return fail(lang::cp1251ToUtf8(e.what()));
  }
  return kChecked;
}

}  // namespace tools
