#include "check/class_check.h"

#include <QDateTime>
#include <QFileInfo>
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

#include "check/class_report.h"
#include "check/gradebook.h"
#include "check/report_file.h"
#include "check/task_reference.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/settings_file.h"
#include "files/task_library.h"
#include "files/task_places.h"
#include "lang/cp1251.h"

namespace check {
namespace {

// The page shows the reference once for each cell size the pupils used, up to this many.
constexpr std::size_t kMaxReferenceFigures = 6;

bool isProjectName(const std::filesystem::path& path) {
  return QString::fromStdString(files::utf8Of(path.extension()))
             .compare(QStringLiteral(".zlt"), Qt::CaseInsensitive) == 0;
}

std::string cp(std::string_view utf8) { return lang::utf8ToCp1251(utf8); }

std::string hex(unsigned value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    out[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return out;
}

// A cell for the gradebook: quoted, and text that a spreadsheet would take for a formula
// starts with an apostrophe, so no file name can run one.
std::string csvCell(std::string text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
    text.insert(0, 1, '\'');
  }
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// The reference at a pupil's cell size, or null where it cannot be drawn at that size.
const field::Drawing* referenceAt(check::TaskReference& reference, std::uint16_t cellSize) {
  try {
    return &reference.drawingAt(cellSize);
  } catch (const check::ReferenceError&) {
    return nullptr;
  }
}

}  // namespace

std::string shownName(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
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

bool separatesTheTaskWord(QChar c) { return c.isSpace() || QStringLiteral("_-–—").contains(c); }

struct TaskWord {
  qsizetype start;  // where the pupil's name ends: the separator before the word, or 0
  QString digits;
};

// The first "задача N" (any case, "№" and spaces allowed between) that starts the name or
// follows a separator. Matched by hand, not by QRegularExpression: its JIT keeps a stack per
// thread, and the thread-exit cleanup of that stack leaves MinGW's thread library deadlocked in
// the Windows edition's exit once the check's thread has ended.
std::optional<TaskWord> taskWordIn(const QString& name) {
  static const QString kWord = QStringLiteral("задача");
  for (qsizetype at = name.indexOf(kWord, 0, Qt::CaseInsensitive); at >= 0;
       at = name.indexOf(kWord, at + 1, Qt::CaseInsensitive)) {
    if (at > 0 && !separatesTheTaskWord(name[at - 1])) continue;
    qsizetype i = at + kWord.size();
    while (i < name.size() && name[i].isSpace()) ++i;
    if (i < name.size() && name[i] == QChar(u'№')) ++i;
    while (i < name.size() && name[i].isSpace()) ++i;
    const qsizetype digitsFrom = i;
    while (i < name.size() && name[i].isDigit()) ++i;
    if (i > digitsFrom) return TaskWord{at > 0 ? at - 1 : 0, name.mid(digitsFrom, i - digitsFrom)};
  }
  return std::nullopt;
}

}  // namespace

HandInName handInName(const std::string& nameUtf8) {
  const QString name = QString::fromStdString(nameUtf8);
  const std::optional<TaskWord> word = taskWordIn(name);
  if (!word) return {nameUtf8, std::nullopt};
  HandInName result;
  const int number = word->digits.toInt();
  if (check::isTaskNumber(number)) result.task = static_cast<std::uint16_t>(number);
  QString pupil = name.left(word->start);
  // "Сдать работу" names a hand-in "Имя, задача N": the comma is no part of the name.
  while (!pupil.isEmpty() &&
         (pupil.back().isSpace() || QStringLiteral("-–—_,").contains(pupil.back())))
    pupil.chop(1);
  result.pupil = pupil.isEmpty() ? nameUtf8 : pupil.toStdString();
  return result;
}

std::vector<std::string> pupilNames(const std::vector<PupilFile>& files) {
  std::vector<std::string> names;
  std::map<std::string, int> uses;
  for (const PupilFile& f : files) {
    names.push_back(shownName(handInName(files::utf8Of(f.path.stem())).pupil));
    ++uses[names.back()];
  }
  // One pupil's two hand-ins, or two pupils of one name: first the whole file name, then the
  // path tells them apart.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (uses[names[i]] > 1) names[i] = shownName(files::utf8Of(files[i].path.stem()));
  }
  std::map<std::string, int> again;
  for (const std::string& name : names) ++again[name];
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (again[names[i]] > 1) names[i] = shownPathOf(files[i]);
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

namespace {

// A file with nothing in it: handed in before anything was saved.
class EmptyProjectError : public files::IoError {
 public:
  using files::IoError::IoError;
};

}  // namespace

// The window's reader, with its limits and its messages, which name the file.
files::ProjectFile readPupilProject(const std::filesystem::path& path) {
  const std::string name = lang::utf8ToCp1251(shownName(files::utf8Of(path)));
  const std::string bytes = files::readProjectBytes(path, name);
  if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw EmptyProjectError(cp("Файл \"") + name +
                            cp("\" пуст: в нём нет ни размера ячейки, ни программы"));
  }
  return files::parseProjectFile(bytes, name);
}

namespace {

// A path that is not UTF-8 was shown as Windows-1251, and so may look like another file's
// UTF-8 path: two files must never be shown alike, so such a path is then shown byte by byte.
std::string escapedBytes(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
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

CheckedFile checkPupilFile(const PupilFile& file, std::string name, check::TaskReference* reference,
                           const std::string& noReason) {
  CheckedFile checked{std::move(name), shownPathOf(file), 0, std::nullopt, {}};
  if (reference) checked.task = reference->task();
  if (!file.listingError.empty()) {
    checked.outcome = check::unreadableOutcome(file.listingError);
    return checked;
  }
  const QFileInfo info(QString::fromStdString(files::utf8Of(file.path)));
  if (info.isFile()) checked.date = info.lastModified();
  try {
    files::ProjectFile project = readPupilProject(file.path);
    checked.outcome = reference ? check::checkProject(std::move(project), *reference)
                                : check::unreadableOutcome(noReason);
  } catch (const EmptyProjectError& e) {
    checked.outcome = check::unreadableOutcome(files::errorBoxText(e.what()));
    checked.outcome.emptyFile = true;
  } catch (const std::exception& e) {
    checked.outcome = check::unreadableOutcome(files::errorBoxText(files::failureMessage(e)));
  }
  return checked;
}

MarkKind markKindOf(const check::CheckOutcome& outcome) {
  switch (outcome.verdict) {
    case check::Verdict::kSolved: return MarkKind::kSolved;
    case check::Verdict::kWrong: return MarkKind::kWrong;
    case check::Verdict::kUnchecked: return MarkKind::kUnchecked;
    case check::Verdict::kError:
      return outcome.syntaxError ? MarkKind::kSyntaxError : MarkKind::kRunError;
    case check::Verdict::kUnreadable:
      return outcome.emptyFile ? MarkKind::kEmpty : MarkKind::kUnreadable;
  }
  return MarkKind::kUnreadable;
}

std::string verdictText(const check::CheckOutcome& outcome) {
  return std::string(markKindWord(markKindOf(outcome)));
}

namespace {

constexpr std::array<std::string_view, 9> kListHeadings = {
    "Ученик",          "Задача", "Дата",     "Клетка", "Итог", "Не хватает отрезков",
    "Лишних отрезков", "Оценка", "Сообщение"};

std::string dateText(const std::optional<QDateTime>& date) {
  if (!date || !date->isValid()) return {};
  return date->toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString();
}

// Counts mean something only where the drawing was compared with the reference.
bool compared(const check::CheckOutcome& o) {
  return o.verdict == check::Verdict::kSolved || o.verdict == check::Verdict::kWrong ||
         (o.verdict == check::Verdict::kError && o.cellSize != 0 && !o.syntaxError);
}

GradebookRow gradebookRow(const CheckedFile& file, const MarkTable& marks) {
  const check::CheckOutcome& o = file.outcome;
  GradebookRow row{file.name,
                   file.task,
                   file.date,
                   o.cellSize,
                   verdictText(o),
                   std::nullopt,
                   std::nullopt,
                   marks.of(markKindOf(o)),
                   lang::cp1251ToUtf8(o.message)};
  if (compared(o)) {
    row.missing = o.diff.missing.size();
    row.extra = o.diff.extra.size();
  }
  return row;
}

}  // namespace

std::string csvHeader(char separator) {
  std::string out = "\xEF\xBB\xBF";
  for (const std::string_view h : kListHeadings) {
    if (out.size() > 3) out += separator;
    out += csvCell(std::string(h));
  }
  return out + "\r\n";
}

std::string csvRow(const CheckedFile& file, const MarkTable& marks, char separator) {
  const GradebookRow row = gradebookRow(file, marks);
  const auto number = [](const std::optional<std::size_t>& n) {
    return n ? std::to_string(*n) : std::string();
  };
  return csvCell(row.pupil) + separator + (row.task != 0 ? std::to_string(row.task) : "") +
         separator + csvCell(dateText(row.date)) + separator +
         (row.cellSize != 0 ? std::to_string(row.cellSize) : "") + separator +
         csvCell(row.verdict) + separator + number(row.missing) + separator + number(row.extra) +
         separator + csvCell(row.mark) + separator + csvCell(row.message) + "\r\n";
}

namespace {

// A task as the check needs it: its text, its reference, or why it cannot be checked.
struct TaskToCheck {
  std::string text;  // Windows-1251
  std::optional<check::TaskReference> reference;
  std::string failure;  // UTF-8; empty when the reference can be drawn
};

TaskToCheck readTaskToCheck(std::uint16_t task) {
  TaskToCheck t;
  try {
    t.text = files::readTaskText(task);
    t.reference = check::TaskReference::read(task);
    if (t.reference) t.reference->drawingAt(t.reference->ownCellSize());
  } catch (const std::exception& e) {
    t.reference.reset();
    t.failure = lang::cp1251ToUtf8(files::failureMessage(e));
    return t;
  }
  if (!t.reference) {
    const std::filesystem::path file = files::referenceFileOf(task);
    std::string where = "нет";
    if (file.is_relative()) {
      where += " в текущей папке " + shownName(files::utf8Of(std::filesystem::current_path()));
    }
    t.failure = "у задачи №" + std::to_string(task) + " нет образца решения: файла \"" +
                lang::cp1251ToUtf8(check::referenceFileName(task)) + "\" " + where;
  }
  return t;
}

// One of the files a check writes; a failure drops it (its temporary with it) and the others
// go on: each claims only the results it holds.
template <typename Output>
struct Made {
  std::optional<Output> out;
  template <typename Write>
  void attempt(std::vector<std::string>& failures, Write&& write) {
    if (!out) return;
    try {
      write(*out);
    } catch (const std::exception& e) {
      failures.push_back(lang::cp1251ToUtf8(files::failureMessage(e)));
      out.reset();
    }
  }
};

struct ListFile {
  ReplacingFile file;
  char separator;
  ListFile(const std::filesystem::path& path, char sep) : file(path), separator(sep) {}
};

struct PageFile {
  ReplacingFile file;
  ClassReportPage page;
  PageFile(const std::filesystem::path& path, bool manyTasks)
      : file(path),
        page(
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString(),
            spoolFolder(path), manyTasks) {}
};

}  // namespace

ClassCheckResult checkClass(const ClassCheckRequest& request, ClassCheckObserver& observer) {
  ClassCheckResult result;
  std::map<std::uint16_t, TaskToCheck> tasks;
  const auto taskToCheck = [&](std::uint16_t n) -> TaskToCheck& {
    auto found = tasks.find(n);
    if (found == tasks.end()) found = tasks.emplace(n, readTaskToCheck(n)).first;
    return found->second;
  };
  if (request.task && !taskToCheck(*request.task).failure.empty()) {
    result.usable = false;
    result.failures.push_back(taskToCheck(*request.task).failure);
    return result;
  }
  // The lists and the page are opened before any file is read: one that cannot be written
  // stops the check at once. The lists are written as the files are checked, straight into
  // their temporaries; the page's rows wait in spools, since its summary comes first.
  Made<ListFile> csv, semicolon;
  Made<PageFile> page;
  std::optional<Gradebook> gradebook;
  try {
    if (request.csv) csv.out.emplace(*request.csv, ',');
    if (request.csvSemicolon) semicolon.out.emplace(*request.csvSemicolon, ';');
    if (request.html) page.out.emplace(*request.html, !request.task.has_value());
    if (request.xlsx) gradebook.emplace();
  } catch (const std::exception& e) {
    result.usable = false;
    result.failures.push_back(lang::cp1251ToUtf8(files::failureMessage(e)));
    return result;
  }
  // A disk that fills from here on takes only the list it fills, as for any later row.
  for (Made<ListFile>* list : {&csv, &semicolon})
    list->attempt(result.failures, [](ListFile& l) { l.file.write(csvHeader(l.separator)); });
  std::set<std::pair<std::uint16_t, std::uint16_t>> sizesUsed;  // task, cell size
  try {
    const std::vector<PupilFile> found = pupilFiles(request.paths);
    std::vector<std::string> names = pupilNames(found);
    observer.started(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (observer.cancelled()) {
        result.cancelled = true;
        return result;
      }
      std::optional<std::uint16_t> task = request.task;
      if (!task) task = handInName(files::utf8Of(found[i].path.stem())).task;
      CheckedFile checked;
      if (!task) {
        checked = checkPupilFile(found[i], std::move(names[i]), nullptr,
                                 cp("в имени файла нет номера задачи, например \"Иванов Петя - "
                                    "задача 7.zlt\""));
      } else if (TaskToCheck& t = taskToCheck(*task); !t.failure.empty()) {
        checked = checkPupilFile(found[i], std::move(names[i]), nullptr, cp(t.failure));
        checked.task = *task;
      } else {
        checked = checkPupilFile(found[i], std::move(names[i]), &*t.reference);
      }
      ++result.files;
      if (checked.outcome.verdict == check::Verdict::kSolved) ++result.solved;
      observer.checked(checked, i + 1, found.size());
      for (Made<ListFile>* list : {&csv, &semicolon}) {
        list->attempt(result.failures, [&](ListFile& l) {
          l.file.write(csvRow(checked, request.marks, l.separator));
        });
      }
      if (gradebook) gradebook->add(gradebookRow(checked, request.marks));
      page.attempt(result.failures, [&](PageFile& p) {
        const field::Drawing* expected = nullptr;
        TaskToCheck* t = checked.task != 0 ? &taskToCheck(checked.task) : nullptr;
        if (t && t->reference) p.page.addTask(checked.task, t->text);
        if (checked.outcome.verdict != check::Verdict::kUnreadable && t && t->reference) {
          expected = referenceAt(*t->reference, checked.outcome.cellSize);
          if (expected) sizesUsed.emplace(checked.task, checked.outcome.cellSize);
        }
        p.page.add(checked, expected);
      });
    }
  } catch (const std::exception& e) {
    result.failures.push_back(lang::cp1251ToUtf8(files::failureMessage(e)));
    return result;
  }
  for (Made<ListFile>* list : {&csv, &semicolon})
    list->attempt(result.failures, [](ListFile& l) { l.file.commit(); });
  if (gradebook) {
    try {
      gradebook->write(*request.xlsx, spoolFolder(*request.xlsx));
    } catch (const std::exception& e) {
      result.failures.push_back(lang::cp1251ToUtf8(files::failureMessage(e)));
    }
  }
  page.attempt(result.failures, [&](PageFile& p) {
    if (request.task) {
      p.page.addTask(*request.task, taskToCheck(*request.task).text);
      if (sizesUsed.empty())
        sizesUsed.emplace(*request.task, taskToCheck(*request.task).reference->ownCellSize());
    }
    std::vector<ClassReportPage::Reference> figures;
    std::map<std::uint16_t, std::size_t> perTask;
    for (const auto& [task, size] : sizesUsed) {
      if (perTask[task]++ >= kMaxReferenceFigures) continue;
      figures.push_back({task, size, &taskToCheck(task).reference->drawingAt(size)});
    }
    p.page.writeTo(p.file, figures);
    p.file.commit();
  });
  return result;
}

}  // namespace check
