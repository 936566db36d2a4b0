/*
 * Runs a class check from the command line. The typed request is turned into a
 * check::ClassCheckRequest, with the task number and the mark table settled first, so a bad one
 * ends the run before check::checkClass is called. During the check an observer prints one JSON
 * line per reported file to standard output. Failures go to standard error and alone decide the
 * exit status.
 */
#include "tools/class_check_run.h"

#include <cstdio>
#include <string_view>

#include "check/task_reference.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "lang/cp1251.h"
#include "tools/headless_run.h"
#include "tools/standard_output.h"

namespace tools {
namespace {

constexpr int kChecked = 0;
constexpr int kUnusable = 2;

// Digits only, so a sign or a space is refused; "042" gives 0, 4, then 4 * 10 + 2 = 42. Three
// characters at most keep n within 999, so neither the sum nor the cast can overflow.
std::optional<std::uint16_t> taskNumber(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (!check::isTaskNumber(n)) return std::nullopt;
  return static_cast<std::uint16_t>(n);
}

// Returns the failing status so that a caller can report and leave in one statement; the loops
// over several failures ignore it.
int fail(const std::string& utf8) {
  std::fprintf(stderr, "zolt-run: %s\n", utf8.c_str());
  return kUnusable;
}

std::optional<std::filesystem::path> pathOf(const std::optional<std::string>& utf8) {
  if (!utf8) return std::nullopt;
  return files::pathFromUtf8(*utf8);
}

// Each file's verdict goes out as soon as it is known.
class JsonLines : public check::ClassCheckObserver {
 public:
  void checked(const check::CheckedFile& file, std::size_t /*done*/,
               std::size_t /*total*/) override {
    printOut(checkJson(file) + '\n');
  }
};

}  // namespace

std::string checkJson(const check::CheckedFile& file) {
  const check::CheckOutcome& o = file.outcome;
  return "{\"file\": " + jsonString(file.file) + ", \"verdict\": \"" +
         std::string(check::verdictName(o.verdict)) +
         "\", \"missing\": " + std::to_string(o.diff.missing.size()) +
         ", \"extra\": " + std::to_string(o.diff.extra.size()) +
         ", \"error\": " + jsonString(lang::cp1251ToUtf8(o.message)) + "}";
}

int runClassCheck(const ClassCheckRequest& request) {
  const std::optional<std::uint16_t> task = taskNumber(request.task);
  if (!task) {
    return fail("после --task нужен N, номер задачи от 1 до " +
                std::to_string(check::kLastTeacherTask) + ", а не \"" +
                check::shownName(request.task) + "\"");
  }
  check::ClassCheckRequest check{task,
                                 request.paths,
                                 pathOf(request.html),
                                 pathOf(request.csv),
                                 pathOf(request.csvSemicolon),
                                 pathOf(request.xlsx),
                                 check::MarkTable::defaults()};
  std::vector<std::string> failures;
  if (request.marks) {
    const std::filesystem::path marks = files::pathFromUtf8(*request.marks);
    // A table not there yet is made with the usual marks, for the teacher to change.
    std::error_code ec;
    // When the lookup itself fails, ec is set and nothing is written; the read below still runs.
    if (!std::filesystem::exists(marks, ec) && !ec) {
      try {
        files::writeFileSafely(marks, "\xEF\xBB\xBF" + check::MarkTable::fileText(check.marks));
      } catch (const std::exception& e) {
        return fail(lang::cp1251ToUtf8(files::failureMessage(e)));
      }
    }
    check.marks = check::MarkTable::read(marks, &failures);
    if (!failures.empty()) {
      for (const std::string& failure : failures) fail(failure);
      return kUnusable;
    }
  }
  JsonLines lines;
  const check::ClassCheckResult result = check::checkClass(check, lines);
  // The list is still empty here, since any mark table failure has already returned.
  failures = result.failures;
  // Asked only after the last line is printed, so that output lost at any point gives status 2.
  if (std::string output = outputFailure(); !output.empty()) failures.push_back(std::move(output));
  for (const std::string& failure : failures) fail(failure);
  return failures.empty() ? kChecked : kUnusable;
}

}  // namespace tools
