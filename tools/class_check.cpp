#include "tools/class_check.h"

#include <QDateTime>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "check/task_reference.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/settings_file.h"
#include "files/task_library.h"
#include "files/task_places.h"
#include "lang/cp1251.h"
#include "tools/class_report.h"
#include "tools/headless_run.h"
#include "tools/report_file.h"
#include "tools/standard_output.h"

namespace tools {
namespace {

// The exit status tells whether the check ran, not how the pupils did: a class full of wrong or
// unreadable files still ends with kChecked.
constexpr int kChecked = 0;
constexpr int kUnusable = 2;
// The page shows the reference once for each cell size the pupils used, up to this many.
constexpr std::size_t kMaxReferenceFigures = 6;

bool isProjectName(const std::filesystem::path& path) {
  return QString::fromStdString(files::utf8Of(path.extension()))
             .compare(QStringLiteral(".zlt"), Qt::CaseInsensitive) == 0;
}

std::string cp(std::string_view utf8) { return lang::utf8ToCp1251(utf8); }

// Digits are filled in from the right and the rest stays '0', so hex(0x0A, 2) puts 'A' at index 1,
// then '0' at index 0, and gives "0A".
std::string hex(unsigned value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    out[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return out;
}

std::optional<std::uint16_t> taskNumber(std::string_view text) {
  // Three characters at most keep n within 999, so neither the int nor the later cast to 16 bits
  // can overflow. Signs and spaces are refused by the digit test, but leading zeros pass: "007" is
  // judged as 7.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (!check::isTaskNumber(n)) return std::nullopt;
  return static_cast<std::uint16_t>(n);
}

int fail(const std::string& utf8) {
  std::fprintf(stderr, "zolt-run: %s\n", utf8.c_str());
  return kUnusable;
}

// A cell for the gradebook: quoted, and text that a spreadsheet would take for a formula
// starts with an apostrophe, so no file name can run one.
std::string csvCell(std::string text) {
  // Just the first character decides. The apostrophe goes in before the quoting, so =1+1 comes out
  // as "'=1+1".
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    text.insert(0, 1, '\'');
  }
  std::string out = "\"";
  // Inside a quoted cell a quote is written twice, so a"b becomes "a""b"; commas and line breaks
  // need nothing more than the surrounding quotes.
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// The reference at a pupil's cell size, or null where it cannot be drawn at that size.
const field::Drawing* referenceAt(check::TaskReference& reference, std::uint16_t cellSize) {
  // Just ReferenceError means that this size has no picture. Any other exception passes through
  // and ends the whole run in runClassCheck.
  try {
    return &reference.drawingAt(cellSize);
  } catch (const check::ReferenceError&) {
    return nullptr;
  }
}

}  // namespace

std::string shownName(const std::string& bytes) {
  // Stateless makes a sequence cut off at the end of the name an error, instead of something kept
  // for a next call that will not come.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // One bad sequence sends the whole name through Windows-1251, so a name is not shown in a mix of
  // two encodings. The check must follow the conversion to QString, which is what runs the
  // decoder.
  if (utf8.hasError()) text = QString::fromStdString(lang::cp1251ToUtf8(bytes));
  std::string out;
  for (const char32_t c : text.toUcs4()) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      out += "\\x" + hex(c, 2);
    } else if (QChar::category(c) == QChar::Other_Format) {
      // Direction marks and overrides, soft hyphens, zero-width characters: unseen, yet they
      // change what a name looks like.
      out += "\\u" + hex(c, 4);
    } else {
      out += QString::fromUcs4(&c, 1).toStdString();
    }
  }
  return out;
}

namespace {

std::string shownPathOf(const PupilFile& file) {
  return file.shownPath.empty() ? shownName(files::utf8Of(file.path)) : file.shownPath;
}

}  // namespace

std::vector<std::string> pupilNames(const std::vector<PupilFile>& files) {
  std::vector<std::string> names;
  std::map<std::string, int> uses;
  for (const PupilFile& f : files) {
    names.push_back(shownName(files::utf8Of(f.path.stem())));
    ++uses[names.back()];
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (uses[names[i]] > 1) names[i] = shownPathOf(files[i]);
  }
  // The same file given twice, or two paths shown alike: the later ones are numbered.
  std::set<std::string> taken(names.begin(), names.end());
  std::map<std::string, int> seen;
  for (std::string& name : names) {
    int& times = seen[name];
    if (++times == 1) continue;
    std::string candidate;
    do {
      candidate = name + " (" + std::to_string(times++) + ")";
    } while (taken.count(candidate) > 0);
    taken.insert(candidate);
    name = std::move(candidate);
  }
  return names;
}

// The window's reader, with its limits and its messages, which name the file.
files::ProjectFile readPupilProject(const std::filesystem::path& path) {
  const std::string name = lang::utf8ToCp1251(shownName(files::utf8Of(path)));
  return files::parseProjectFile(files::readProjectBytes(path, name), name);
}

namespace {

// A path that is not UTF-8 was shown as Windows-1251, and so may look like another file's
// UTF-8 path: two files must never be shown alike, so such a path is then shown byte by byte.
std::string escapedBytes(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped as well, as \x5C. Otherwise a path holding the four characters \xCF
    // would look the same as one holding the single byte 0xCF.
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += c;
    } else {
      out += "\\x" + hex(byte, 2);
    }
  }
  return out;
}

bool isUtf8(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoding runs when the result becomes a string.
  [[maybe_unused]] const QString text =
      utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return !utf8.hasError();
}

void showApart(std::vector<PupilFile>& files) {
  std::map<std::string, int> uses;
  for (PupilFile& f : files) {
    f.shownPath = shownName(files::utf8Of(f.path));
    ++uses[f.shownPath];
  }
  for (PupilFile& f : files) {
    if (uses[f.shownPath] > 1 && !isUtf8(files::utf8Of(f.path)))
      f.shownPath = escapedBytes(files::utf8Of(f.path));
  }
}

// A file found in a folder is named with "/" between the folder as given and its own name, as
// on Linux, so that the verdicts, the list and the page read the same on every platform;
// Windows takes "/" as well as "\".
std::filesystem::path inFolder(const std::filesystem::path& folder,
                               const std::filesystem::path& name) {
  if (!folder.has_filename()) return folder / name;
  std::filesystem::path joined = folder;
  joined += "/";
  joined += name;
  return joined;
}

}  // namespace

std::vector<PupilFile> pupilFiles(const std::vector<std::string>& arguments) {
  std::vector<PupilFile> result;
  for (const std::string& argument : arguments) {
    const std::filesystem::path path = files::pathFromUtf8(argument);
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
      result.push_back({path, {}, {}});
      continue;
    }
    std::vector<std::filesystem::path> found;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end;
         it.increment(ec)) {
      if (isProjectName(it->path())) found.push_back(inFolder(path, it->path().filename()));
    }
    if (ec) {
      result.push_back(
          {path, cp("папку не удалось прочитать: ") + files::openErrorMessage(ec.value()), {}});
      continue;
    }
    std::sort(found.begin(), found.end());
    for (std::filesystem::path& p : found) result.push_back({std::move(p), {}, {}});
  }
  showApart(result);
  return result;
}

CheckedFile checkPupilFile(const PupilFile& file, std::string name,
                           check::TaskReference& reference) {
  CheckedFile checked{std::move(name), shownPathOf(file), {}};
  if (!file.listingError.empty()) {
    checked.outcome = check::unreadableOutcome(file.listingError);
    return checked;
  }
  try {
    checked.outcome = check::checkProject(readPupilProject(file.path), reference);
  } catch (const std::exception& e) {
    checked.outcome = check::unreadableOutcome(files::errorBoxText(files::failureMessage(e)));
  }
  return checked;
}

std::string checkJson(const CheckedFile& file) {
  const check::CheckOutcome& o = file.outcome;
  // jsonString supplies its own quotes, while the verdict's are written by hand around a fixed
  // name.
  return "{\"file\": " + jsonString(file.file) + ", \"verdict\": \"" +
         std::string(check::verdictName(o.verdict)) +
         "\", \"missing\": " + std::to_string(o.diff.missing.size()) +
         ", \"extra\": " + std::to_string(o.diff.extra.size()) +
         ", \"error\": " + jsonString(lang::cp1251ToUtf8(o.message)) + "}";
}

std::string verdictText(check::Verdict verdict) {
  // Without a default branch, compilers can warn when a new verdict is left out here.
  switch (verdict) {
    case check::Verdict::kSolved: return "решена";
    case check::Verdict::kWrong: return "не решена";
    case check::Verdict::kUnchecked: return "не проверена";
    case check::Verdict::kError: return "ошибка при выполнении";
    case check::Verdict::kUnreadable: return "файл не прочитан";
  }
  return {};
}

std::string csvHeader() {
  return "\xEF\xBB\xBF" + csvCell("Ученик") + ',' + csvCell("Итог") + ',' +
         csvCell("Не хватает отрезков") + ',' + csvCell("Лишних отрезков") + ',' +
         csvCell("Сообщение") + "\r\n";
}

// The order of the cells must match csvHeader. The two counts are plain numbers and go out
// unquoted.
std::string csvRow(const CheckedFile& file) {
  const check::CheckOutcome& o = file.outcome;
  return csvCell(file.name) + ',' + csvCell(verdictText(o.verdict)) + ',' +
         std::to_string(o.diff.missing.size()) + ',' + std::to_string(o.diff.extra.size()) + ',' +
         csvCell(lang::cp1251ToUtf8(o.message)) + "\r\n";
}

int runClassCheck(const ClassCheckRequest& request) {
  const std::optional<std::uint16_t> task = taskNumber(request.task);
  if (!task) {
    return fail("после --task нужен N, номер задачи от 1 до " +
                std::to_string(check::kLastTeacherTask) + ", а не \"" + shownName(request.task) +
                "\"");
  }
  std::string taskText;
  std::optional<check::TaskReference> reference;
  try {
    taskText = files::readTaskText(*task);
    reference = check::TaskReference::read(*task);
    if (reference) reference->drawingAt(reference->ownCellSize());
  } catch (const std::exception& e) {
    return fail(lang::cp1251ToUtf8(files::failureMessage(e)));
  }
  if (!reference) {
    const std::filesystem::path file = files::referenceFileOf(*task);
    std::string where = "нет";
    if (file.is_relative()) {
      where += " в текущей папке " + shownName(files::utf8Of(std::filesystem::current_path()));
    }
    return fail("у задачи №" + std::to_string(*task) + " нет образца решения: файла \"" +
                lang::cp1251ToUtf8(check::referenceFileName(*task)) + "\" " + where);
  }
  // The list and the page are opened before any file is read: one that cannot be written
  // stops the check at once. The list is written as the files are checked, straight into its
  // temporary; the page's rows wait in spools, since its summary comes first.
  std::optional<ReplacingFile> list;
  std::optional<ReplacingFile> pageFile;
  std::optional<ClassReportPage> page;
  try {
    if (request.csv) {
      list.emplace(*request.csv);
      list->write(csvHeader());
    }
    if (request.html) {
      pageFile.emplace(*request.html);
      page.emplace(
          *task, taskText,
          QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString(),
          spoolFolder(*request.html));
    }
  } catch (const std::exception& e) {
    return fail(lang::cp1251ToUtf8(files::failureMessage(e)));
  }
  // A list or page that fails is dropped, its temporary with it, and the other one goes on:
  // each claims only the results it holds.
  std::vector<std::string> failures;  // UTF-8
  const auto dropList = [&](const std::exception& e) {
    failures.push_back(lang::cp1251ToUtf8(files::failureMessage(e)));
    list.reset();
  };
  const auto dropPage = [&](const std::exception& e) {
    failures.push_back(lang::cp1251ToUtf8(files::failureMessage(e)));
    page.reset();
    pageFile.reset();
  };
  std::set<std::uint16_t> sizesUsed;
  try {
    const std::vector<PupilFile> files = pupilFiles(request.paths);
    std::vector<std::string> names = pupilNames(files);
    for (std::size_t i = 0; i < files.size(); ++i) {
      const CheckedFile checked = checkPupilFile(files[i], std::move(names[i]), *reference);
      printOut(checkJson(checked) + '\n');
      if (list) {
        try {
          list->write(csvRow(checked));
        } catch (const std::exception& e) {
          dropList(e);
        }
      }
      if (!page) continue;
      const field::Drawing* expected = nullptr;
      if (checked.outcome.verdict != check::Verdict::kUnreadable) {
        expected = referenceAt(*reference, checked.outcome.cellSize);
        if (expected) sizesUsed.insert(checked.outcome.cellSize);
      }
      try {
        page->add(checked, expected);
      } catch (const std::exception& e) {
        dropPage(e);
      }
    }
  } catch (const std::exception& e) {
    failures.push_back(lang::cp1251ToUtf8(files::failureMessage(e)));
    list.reset();
    page.reset();
    pageFile.reset();
  }
  if (list) {
    try {
      list->commit();
    } catch (const std::exception& e) {
      dropList(e);
    }
  }
  if (page) {
    try {
      if (sizesUsed.empty()) sizesUsed.insert(reference->ownCellSize());
      std::vector<ClassReportPage::Reference> figures;
      for (const std::uint16_t size : sizesUsed) {
        if (figures.size() == kMaxReferenceFigures) break;
        figures.emplace_back(size, &reference->drawingAt(size));
      }
      page->writeTo(*pageFile, figures);
      pageFile->commit();
    } catch (const std::exception& e) {
      dropPage(e);
    }
  }
  if (std::string output = outputFailure(); !output.empty()) failures.push_back(std::move(output));
  if (!failures.empty()) {
    for (const std::string& failure : failures) fail(failure);
    return kUnusable;
  }
  return kChecked;
}

}  // namespace tools
