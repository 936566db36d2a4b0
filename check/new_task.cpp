/*
 * Turns a teacher's task into a group of files (picture, reference program, task text) and saves
 * them as one. newTaskFiles builds the group, with the picture drawn from what the reference
 * itself draws; writeNewTask then makes the folders, takes the folder's lock, checks that the
 * files are still as the caller saw them and hands the group over with a journal. recoverTaskSaves
 * takes the same locks at start, deals with the journals left by broken saves and only then clears
 * stray copies. The journal's name ties the two sides together: the save forms it, the recovery
 * searches for it.
 */
#include "check/new_task.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "check/drawing_program.h"
#include "check/task_reference.h"
#include "field/program_text.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/safe_write.h"
#include "files/settings_lock.h"
#include "files/task_library.h"
#include "files/task_places.h"
#include "lang/cp1251.h"

namespace check {
namespace {

// The blank border on each side also keeps the box from being flat: a horizontal line of 3 cells
// gives 5 columns and 2 rows, so the scale in drawingPicture never divides by zero.
constexpr int kMarginCells = 1;

struct Bounds {
  int left, bottom, right, top;  // grid points, y upwards
};

// The drawing must hold at least one segment, as the box starts from the first one's end;
// drawingPicture returns before this call when there is none.
Bounds boundsOf(const field::Drawing& drawing) {
  const auto& segments = drawing.inDrawingOrder();
  Bounds b{segments.front().x1, segments.front().y1, segments.front().x1, segments.front().y1};
  for (const field::UnitSegment& s : segments) {
    b.left = std::min({b.left, s.x1, s.x2});
    b.right = std::max({b.right, s.x1, s.x2});
    b.bottom = std::min({b.bottom, s.y1, s.y2});
    b.top = std::max({b.top, s.y1, s.y2});
  }
  b.left -= kMarginCells;
  b.bottom -= kMarginCells;
  b.right += kMarginCells;
  b.top += kMarginCells;
  return b;
}

// ownOldPicture looks for this same stem, so the two must change together.
std::filesystem::path pictureName(std::uint16_t number) {
  return files::pathFromUtf8("zadacha" + std::to_string(number) + ".bmp");
}

std::filesystem::path taskFilePath(std::uint16_t number) {
  return files::taskFolderOf(number) /
         files::pathFromUtf8("Zadacha" + std::to_string(number) + ".zl");
}

std::string bmpBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A null image cannot be saved either, so a reference that draws nothing ends in this error and
  // not in an empty picture file.
  if (!image.save(&buffer, "BMP")) {
    throw files::IoError(lang::utf8ToCp1251("Не удалось построить картинку задачи"));
  }
  return bytes.toStdString();
}

// The task file's lines for text: the first line as every reader shows it, each further one
// after the continuation mark only the program's own reader takes; any other control
// character becomes a space, so the text never breaks the file's lines.
std::string taskTextLines(const std::string& text) {
  std::string lines;
  std::size_t at = 0;
  for (bool first = true;; first = false) {
    // With no further line break, find() gives npos and the minimum turns it into the end of the
    // text. "a\nb" becomes two lines, the second after the mark; an empty text still gives one
    // empty line.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    // Without the cast, letters above 0x7F, such as Cyrillic in Windows-1251, would be negative
    // where char is signed and would turn into spaces. The '\r' of a pasted "\r\n" does become
    // one.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    if (!first) lines += files::kTaskTextContinuation;
    lines += line + "\r\n";
    if (end == text.size()) return lines;
    at = end + 1;
  }
}

}  // namespace

QImage drawingPicture(const field::Drawing& drawing) {
  if (drawing.empty()) return {};
  const Bounds b = boundsOf(drawing);
  const int cols = b.right - b.left;
  const int rows = b.top - b.bottom;
  // The smaller of the two scales, so that the drawing fits both ways and its cells stay square;
  // the image is then cut down to the part in use.
  const double scale = std::min(double{kPictureWidth} / cols, double{kPictureHeight} / rows);
  // Rounding up may go one pixel past the limit when the product is a hair above it, hence the
  // minimum.
  QImage image(std::min(kPictureWidth, static_cast<int>(std::ceil(cols * scale))),
               std::min(kPictureHeight, static_cast<int>(std::ceil(rows * scale))),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Grid y grows upwards and image y downwards, so y is counted from the top: with left -1, top 4
  // and scale 10, the point (0, 0) lands on pixel (10, 40).
  auto pixel = [&](int x, int y) { return QPointF((x - b.left) * scale, (b.top - y) * scale); };
  // The grid only where the cells are large enough to tell apart.
  if (scale >= 4) {
    painter.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
    for (int x = b.left; x <= b.right; ++x) painter.drawLine(pixel(x, b.bottom), pixel(x, b.top));
    for (int y = b.bottom; y <= b.top; ++y) painter.drawLine(pixel(b.left, y), pixel(b.right, y));
  }
  // A tenth of a cell, kept between 1 and 3 pixels: cells of 20 pixels get a line of 2, cells of
  // 50 still one of 3.
  painter.setPen(QPen(Qt::black, std::clamp(scale / 10, 1.0, 3.0), Qt::SolidLine, Qt::RoundCap));
  for (const field::UnitSegment& s : drawing.inDrawingOrder()) {
    painter.drawLine(pixel(s.x1, s.y1), pixel(s.x2, s.y2));
  }
  return image;
}

bool taskExists(std::uint16_t number) {
  std::error_code ec;
  return std::filesystem::exists(taskFilePath(number), ec);
}

namespace {

// The link itself is looked at, not its target, so a dangling link counts as there. A path whose
// status cannot be read counts as not there.
bool isThere(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() !=
             std::filesystem::file_type::not_found &&
         !ec;
}

// The picture the old task file names, when it is the task's own: "zadacha7" before its
// extension, in any case. A picture another task may share is never touched.
std::optional<std::filesystem::path> ownOldPicture(std::uint16_t number) {
  if (!taskExists(number)) return std::nullopt;
  std::string picture;
  try {
    picture = files::readTaskLines(number).picture;
  } catch (const files::IoError&) {
    // An old task file that cannot be read names no picture, so none is listed for removal.
    return std::nullopt;
  }
  // The dot belongs to the stem: without it "zadacha70.bmp" would pass for a picture of task 7.
  const std::string stem = "zadacha" + std::to_string(number) + ".";
  // Something must follow the dot, and a separator or a drive colon would lead out of the task's
  // folder.
  if (picture.size() <= stem.size() || picture.find_first_of("\\/:") != std::string::npos) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < stem.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(picture[i])) != stem[i]) return std::nullopt;
  }
  return files::taskFolderOf(number) / files::fsPath(picture);
}

// The paths a save may write or remove, whether or not they exist. Their order is fixed, as
// taskFilesState builds its list from it and two such lists are compared.
std::vector<std::filesystem::path> taskFilesOf(std::uint16_t number) {
  std::vector<std::filesystem::path> paths = {taskFilePath(number), files::referenceFileOf(number)};
  if (const auto old = ownOldPicture(number)) paths.push_back(*old);
  const std::filesystem::path picture = files::taskFolderOf(number) / pictureName(number);
  if (std::find(paths.begin(), paths.end(), picture) == paths.end()) paths.push_back(picture);
  return paths;
}

// The project a reference of the field's work holds.
files::ProjectFile referenceProject(const FieldWork& work) {
  // Program work is kept as it stands. A hand drawing is stored as a program that draws it, marked
  // with the manual mode, so both kinds can be run as a reference.
  if (referenceKindOf(work) == ReferenceKind::kProgram) {
    return {work.cellSize, field::WorkingMode::kProgram, work.program};
  }
  if (work.drawing.empty()) {
    throw files::IoError(
        lang::utf8ToCp1251("На поле ничего не нарисовано: задаче нечего показать"));
  }
  return {work.cellSize, field::WorkingMode::kManual, programForDrawing(work.drawing)};
}

// What the reference draws at the teacher's own cell size, refused as the check would refuse
// it for a pupil of that size.
field::Drawing referenceDrawingOf(std::uint16_t number, const files::ProjectFile& project) {
  TaskReference reference(number, project);
  try {
    return reference.drawingAt(project.cellSize);
  } catch (const ReferenceError& e) {
    // The reason is joined unconverted, so it has to be in Windows-1251 already, like the text
    // before it.
    throw files::IoError(lang::utf8ToCp1251("Задача не сохранена: ") + e.what());
  }
}

// recoverTaskSaves finds journals by the beginning and the ending of this name; a change here must
// be made there too, or broken saves stay unfinished.
std::filesystem::path journalOf(std::uint16_t number) {
  return files::taskFolderOf(number) /
         files::pathFromUtf8(".Zadacha" + std::to_string(number) + ".zolt-journal");
}

constexpr std::chrono::seconds kLockWait{5};
// Spent per folder, and the start of the program waits for it, hence far shorter than the wait of
// a save.
constexpr std::chrono::milliseconds kStartLockWait{500};

// Keeps the first of equal folders, in order. Names are compared as text after normalising, so
// "a/./b" equals "a/b", but two links to one folder stay apart.
std::vector<std::filesystem::path> distinctFolders(
    const std::vector<std::filesystem::path>& folders) {
  std::vector<std::filesystem::path> result;
  for (const std::filesystem::path& folder : folders) {
    if (std::none_of(result.begin(), result.end(), [&](const std::filesystem::path& known) {
          return known.lexically_normal() == folder.lexically_normal();
        })) {
      result.push_back(folder);
    }
  }
  return result;
}

// What the former way of saving a task left when it was killed: the old file moved aside as
// ".Zadacha7.zl.old", ".old1", … The newest goes back where its file is missing; the rest go.
void mendFilesSetAside(const std::filesystem::path& folder) {
  // The walk only collects. Renaming and removing wait until it is over, as a directory iterator
  // need not show changes made under it consistently.
  std::map<std::filesystem::path, std::pair<int, std::filesystem::path>> newest;
  std::vector<std::filesystem::path> aside;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = files::utf8Of(it->path().filename());
    const std::size_t old = name.rfind(".old");
    if (name.size() < 2 || name[0] != '.' || old == std::string::npos ||
        !(name.starts_with(".Zadacha") || name.starts_with(".zadacha"))) {
      continue;
    }
    const std::string digits = name.substr(old + 4);
    // Four digits at most keep stoi() in range; any other ending is a file of some other origin
    // and is left alone.
    if (digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    // A bare ".old" counts as 0, so ".old1" is newer than it.
    const int n = digits.empty() ? 0 : std::stoi(digits);
    // The leading dot and the ending are cut off: in ".Zadacha7.zl.old2" the ending starts at 12,
    // and the 11 characters from 1 on give "Zadacha7.zl".
    const std::filesystem::path target = folder / files::pathFromUtf8(name.substr(1, old - 1));
    aside.push_back(it->path());
    const auto found = newest.find(target);
    if (found == newest.end() || found->second.first < n) newest[target] = {n, it->path()};
  }
  for (const auto& [target, latest] : newest) {
    std::error_code renameError;
    if (!isThere(target)) std::filesystem::rename(latest.second, target, renameError);
  }
  for (const std::filesystem::path& path : aside) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

}  // namespace

ReferenceKind referenceKindOf(const FieldWork& work) {
  return work.mode == field::WorkingMode::kProgram ? ReferenceKind::kProgram
                                                   : ReferenceKind::kDrawing;
}

// The first number after the library's own with none of its files on disk; a lone leftover picture
// or reference is enough to pass a number over. The last number is returned untested, so the
// caller cannot take the result as free.
std::uint16_t proposedTaskNumber() {
  for (std::uint16_t n = kLastTask + 1; n < kLastTeacherTask; ++n) {
    if (replacedTaskFiles(n).empty()) return n;
  }
  return kLastTeacherTask;
}

std::vector<std::filesystem::path> replacedTaskFiles(std::uint16_t number) {
  std::vector<std::filesystem::path> paths = taskFilesOf(number);
  std::erase_if(paths, [](const std::filesystem::path& path) { return !isThere(path); });
  return paths;
}

// A line per file: its path, whether it is there, its size and its time. A missing file reads "- 0
// 0", so one that appears later changes the state just as an edited one does.
TaskFilesState taskFilesState(std::uint16_t number) {
  TaskFilesState state;
  for (const std::filesystem::path& path : taskFilesOf(number)) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    const auto time = std::filesystem::last_write_time(path, ec);
    state.files.push_back(files::utf8Of(path) + " " + (isThere(path) ? "+" : "-") + " " +
                          std::to_string(ec ? 0 : size) + " " +
                          std::to_string(ec ? 0 : time.time_since_epoch().count()));
  }
  return state;
}

// Only fills the group and leaves the writing to writeNewTask. Without field work the group holds
// the task file alone, so the reference and the picture stay as they are.
files::FilesAsOne newTaskFiles(const NewTask& task) {
  if (!isTaskNumber(task.number)) {
    throw files::IoError(lang::utf8ToCp1251("Номер задачи должен быть от " +
                                            std::to_string(kFirstTask) + " до " +
                                            std::to_string(kLastTeacherTask)));
  }
  files::FilesAsOne group;
  if (!task.field) {
    // Only the text changes: the picture line stays as the old file has it.
    std::string picture;
    if (taskExists(task.number)) picture = files::readTaskLines(task.number).picture;
    group.writes.push_back(
        {taskFilePath(task.number),
         (picture.empty() ? "" : "$" + picture + "\r\n") + taskTextLines(task.text)});
    return group;
  }
  const files::ProjectFile project = referenceProject(*task.field);
  // The reference is run here, before anything is written, so one that fails at the teacher's cell
  // size stops the save. The picture shows its result, not the strokes on the field.
  const field::Drawing drawing = referenceDrawingOf(task.number, project);
  const field::VectorText lines(project.lines);
  const std::filesystem::path picture = pictureName(task.number);
  const std::string pictureLine = "$" + files::utf8Of(picture) + "\r\n";
  group.writes = {
      {files::taskFolderOf(task.number) / picture, bmpBytes(drawingPicture(drawing))},
      {files::referenceFileOf(task.number), files::referenceBytesOf(files::projectFileBytes(
                                                project.cellSize, project.workingMode, lines))},
      {taskFilePath(task.number), pictureLine + taskTextLines(task.text)},
  };
  // An old picture under another extension, say "zadacha7.gif", is no longer named by the new task
  // file, so it goes in the same group. One at the new path is simply written over.
  if (const auto old = ownOldPicture(task.number);
      old && *old != files::taskFolderOf(task.number) / picture) {
    group.removals.push_back(*old);
  }
  return group;
}

void writeNewTask(const NewTask& task, const std::optional<TaskFilesState>& expected,
                  const files::CutPoint& cut) {
  // Built first, so that a wrong number or a failing reference throws before any folder is made or
  // the lock taken.
  const files::FilesAsOne group = newTaskFiles(task);
  const std::filesystem::path folder = files::taskFolderOf(task.number);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec) {
    // References may lie outside the task folder, and both folders must exist before files are
    // staged in them. The lock below needs the task folder too.
    std::filesystem::create_directories(files::referenceFileOf(task.number).parent_path(), ec);
  }
  if (ec) {
    throw files::IoError(lang::utf8ToCp1251("Не удалось создать папку задач \"") +
                         lang::utf8ToCp1251(files::utf8Of(folder)) +
                         "\": " + files::errorCodeMessage(ec));
  }
  // Held until the function returns, so it covers both the comparison and the writing.
  const files::SettingsLock lock(folder, kLockWait);
  if (!lock.held()) {
    throw files::IoError(lang::utf8ToCp1251(
        "Задачу сейчас сохраняет другое окно Zolt. Подождите немного и сохраните снова"));
  }
  // Compared under the lock: done earlier, another window could save between the check and the
  // write. With no expected state the files are replaced unasked.
  if (expected && taskFilesState(task.number) != *expected) {
    throw TaskChangedError(lang::utf8ToCp1251("Файлы задачи №" + std::to_string(task.number) +
                                              " изменились, пока вы отвечали"));
  }
  files::writeFilesAsOne(journalOf(task.number), group, cut);
}

// The order matters: all locks first, then the journals, and the stray copies last, since a copy
// may be what a journal still needs. An empty result means no failure to report, which includes
// the case where a running save made it give up.
std::vector<std::string> recoverTaskSaves() {
  // The library's tasks and a teacher's may lie in two task folders, their references in two
  // more: every save journals in its task folder, and stages its files beside their targets.
  std::vector<std::filesystem::path> taskFolders =
      distinctFolders({files::taskFolderOf(kFirstTask), files::publishedTaskFolder()});
  std::erase_if(taskFolders, [](const std::filesystem::path& folder) {
    std::error_code ec;
    return !std::filesystem::is_directory(folder, ec);
  });
  std::vector<std::string> failures;
  // A save that is running finishes its own; the start does not wait long for it, and leaves
  // everything alone while one runs, as the copies it stages have no journal yet.
  std::vector<std::unique_ptr<files::SettingsLock>> locks;
  // The vector keeps every lock until the return. Giving up at one folder releases those already
  // taken.
  for (const std::filesystem::path& folder : taskFolders) {
    locks.push_back(std::make_unique<files::SettingsLock>(folder, kStartLockWait));
    if (!locks.back()->held()) return failures;
  }
  std::vector<std::filesystem::path> journals;
  for (const std::filesystem::path& folder : taskFolders) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string name = files::utf8Of(it->path().filename());
      if (name.starts_with(".Zadacha") && name.ends_with(".zolt-journal")) {
        journals.push_back(it->path());
      }
    }
  }
  std::vector<std::filesystem::path> left;
  for (const std::filesystem::path& journal : journals) {
    try {
      // A journal that may not be written to, as in a read-only folder, is no failure to tell the
      // user about; it is noted in left so that the sweep below knows of it.
      files::requireWritable(journal);
    } catch (const files::IoError&) {
      left.push_back(journal);
      continue;
    }
    try {
      files::recoverFilesWrittenAsOne(journal);
    } catch (const files::IoError& e) {
      failures.emplace_back(e.what());
      left.push_back(journal);
    }
  }
  // Copies are staged beside their targets, so the reference folders are swept as well: one number
  // from the library's range and one from the teacher's find both.
  std::vector<std::filesystem::path> folders = taskFolders;
  for (const std::filesystem::path& references :
       {files::referenceFileOf(kFirstTask).parent_path(),
        files::referenceFileOf(kLastTask + 1).parent_path()}) {
    std::error_code ec;
    if (std::filesystem::is_directory(references, ec)) folders.push_back(references);
  }
  // The folders may coincide, and each is swept once. The journals still in place are passed
  // along, so that their copies can be told from stray ones.
  for (const std::filesystem::path& folder : distinctFolders(folders)) {
    files::removeUnjournalledCopies(folder, left);
    mendFilesSetAside(folder);
  }
  return failures;
}

}  // namespace check
