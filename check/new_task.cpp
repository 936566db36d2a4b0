#include "check/new_task.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "check/drawing_program.h"
#include "check/task_reference.h"
#include "field/program_text.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/safe_write.h"
#include "files/task_library.h"
#include "files/task_places.h"
#include "lang/cp1251.h"

namespace check {
namespace {

constexpr int kMarginCells = 1;

struct Bounds {
  int left, bottom, right, top;  // grid points, y upwards
};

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

std::filesystem::path taskFolder(std::uint16_t number) {
  return files::fsPath(files::taskFileName(number)).parent_path();
}

std::string pictureName(std::uint16_t number) {
  return "zadacha" + std::to_string(number) + ".bmp";
}

std::string bmpBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "BMP")) {
    throw files::IoError(lang::utf8ToCp1251("Не удалось построить картинку задачи"));
  }
  return bytes.toStdString();
}

// The text is one line of the file: any control character, a line break above all, becomes
// a space.
std::string oneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
  return text;
}

}  // namespace

QImage drawingPicture(const field::Drawing& drawing) {
  if (drawing.empty()) return {};
  const Bounds b = boundsOf(drawing);
  const int cols = b.right - b.left;
  const int rows = b.top - b.bottom;
  const double scale = std::min(double{kPictureWidth} / cols, double{kPictureHeight} / rows);
  QImage image(std::min(kPictureWidth, static_cast<int>(std::ceil(cols * scale))),
               std::min(kPictureHeight, static_cast<int>(std::ceil(rows * scale))),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  auto pixel = [&](int x, int y) { return QPointF((x - b.left) * scale, (b.top - y) * scale); };
  // The grid only where the cells are large enough to tell apart.
  if (scale >= 4) {
    painter.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
    for (int x = b.left; x <= b.right; ++x) painter.drawLine(pixel(x, b.bottom), pixel(x, b.top));
    for (int y = b.bottom; y <= b.top; ++y) painter.drawLine(pixel(b.left, y), pixel(b.right, y));
  }
  painter.setPen(QPen(Qt::black, std::clamp(scale / 10, 1.0, 3.0), Qt::SolidLine, Qt::RoundCap));
  for (const field::UnitSegment& s : drawing.inDrawingOrder()) {
    painter.drawLine(pixel(s.x1, s.y1), pixel(s.x2, s.y2));
  }
  return image;
}

bool taskExists(std::uint16_t number) {
  std::error_code ec;
  return std::filesystem::exists(files::fsPath(files::taskFileName(number)), ec);
}

namespace {

bool isThere(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() !=
             std::filesystem::file_type::not_found &&
         !ec;
}

std::string inTaskFolder(const std::string& name) { return lang::utf8ToCp1251("Задачи\\") + name; }

// The picture the old task file names, when it is the task's own: "zadacha7" before its
// extension, in any case. A picture another task may share is never touched.
std::optional<std::string> ownOldPicture(std::uint16_t number) {
  if (!taskExists(number)) return std::nullopt;
  std::string picture;
  try {
    picture = files::readTaskLines(number).picture;
  } catch (const files::IoError&) {
    return std::nullopt;
  }
  const std::string stem = "zadacha" + std::to_string(number) + ".";
  if (picture.size() <= stem.size() || picture.find_first_of("\\/:") != std::string::npos) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < stem.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(picture[i])) != stem[i]) return std::nullopt;
  }
  return inTaskFolder(picture);
}

// Old files moved aside under a name of their own in the same folder, to be moved back or
// removed: a rename, so no old file is read however large it is.
class SetAside {
 public:
  SetAside() = default;
  SetAside(const SetAside&) = delete;
  SetAside& operator=(const SetAside&) = delete;
  ~SetAside() { restore(); }

  void move(const std::filesystem::path& path, const std::string& shownName) {
    if (!isThere(path)) {
      moved_.push_back({path, {}});
      return;
    }
    std::filesystem::path aside;
    for (int n = 0;; ++n) {
      aside =
          path.parent_path() / files::pathFromUtf8("." + files::utf8Of(path.filename()) + ".old" +
                                                   (n ? std::to_string(n) : std::string()));
      if (!isThere(aside)) break;
    }
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      throw files::IoError(lang::utf8ToCp1251("Не удалось заменить файл \"") + shownName +
                           "\": " + files::errorCodeMessage(ec));
    }
    moved_.push_back({path, aside});
  }
  // The new files stay; the old ones go.
  void commit() {
    for (const Moved& m : moved_) {
      std::error_code ignored;
      if (!m.aside.empty()) std::filesystem::remove(m.aside, ignored);
    }
    moved_.clear();
  }

 private:
  // Whatever was written at a path is removed, and the old file goes back, newest first.
  void restore() {
    for (auto it = moved_.rbegin(); it != moved_.rend(); ++it) {
      std::error_code ignored;
      std::filesystem::remove(it->path, ignored);
      if (!it->aside.empty()) std::filesystem::rename(it->aside, it->path, ignored);
    }
    moved_.clear();
  }

  struct Moved {
    std::filesystem::path path;
    std::filesystem::path aside;  // empty when nothing was there
  };
  std::vector<Moved> moved_;
};

// A folder, a pipe or a device where a task's file goes is refused before anything moves.
void requireFileOrNothing(const std::filesystem::path& path, const std::string& shownName) {
  std::error_code ec;
  const std::filesystem::file_type type = std::filesystem::symlink_status(path, ec).type();
  if (ec || type == std::filesystem::file_type::not_found ||
      type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink) {
    return;
  }
  throw files::IoError(lang::utf8ToCp1251("Не удалось заменить файл \"") + shownName +
                       "\": " + files::notAFileReason(type));
}

}  // namespace

std::uint16_t proposedTaskNumber() {
  for (std::uint16_t n = kLastTask + 1; n < kLastTeacherTask; ++n) {
    if (replacedTaskFiles(n).empty()) return n;
  }
  return kLastTeacherTask;
}

std::vector<std::string> replacedTaskFiles(std::uint16_t number) {
  std::vector<std::string> names = {files::taskFileName(number), referenceFileName(number)};
  if (const auto old = ownOldPicture(number)) names.push_back(*old);
  const std::string picture = inTaskFolder(pictureName(number));
  if (std::find(names.begin(), names.end(), picture) == names.end()) names.push_back(picture);
  std::erase_if(names, [](const std::string& name) { return !isThere(files::fsPath(name)); });
  return names;
}

std::vector<files::FileBytes> newTaskFiles(const NewTask& task, const field::Drawing& drawing,
                                           std::uint16_t cellSize) {
  if (!isTaskNumber(task.number)) {
    throw files::IoError(lang::utf8ToCp1251("Номер задачи должен быть от " +
                                            std::to_string(kFirstTask) + " до " +
                                            std::to_string(kLastTeacherTask)));
  }
  if (drawing.empty()) {
    throw files::IoError(
        lang::utf8ToCp1251("На поле ничего не нарисовано: задаче нечего показать"));
  }
  const std::string picture = pictureName(task.number);
  const field::VectorText reference(programForDrawing(drawing));
  return {
      {taskFolder(task.number) / picture, bmpBytes(drawingPicture(drawing))},
      {files::referenceFileOf(task.number), files::referenceBytesOf(files::projectFileBytes(
                                                cellSize, field::WorkingMode::kManual, reference))},
      {files::fsPath(files::taskFileName(task.number)),
       "$" + picture + "\r\n" + oneLine(task.text) + "\r\n"},
  };
}

void writeNewTask(const NewTask& task, const field::Drawing& drawing, std::uint16_t cellSize) {
  const std::vector<files::FileBytes> group = newTaskFiles(task, drawing, cellSize);
  const std::string names[] = {inTaskFolder(pictureName(task.number)),
                               referenceFileName(task.number), files::taskFileName(task.number)};
  std::optional<std::string> oldPicture = ownOldPicture(task.number);
  if (oldPicture == names[0]) oldPicture.reset();
  std::error_code ec;
  std::filesystem::create_directories(taskFolder(task.number), ec);
  if (!ec)
    std::filesystem::create_directories(files::referenceFileOf(task.number).parent_path(), ec);
  if (ec) {
    throw files::IoError(lang::utf8ToCp1251("Не удалось создать папку задач \"Задачи\": ") +
                         files::errorCodeMessage(ec));
  }
  for (std::size_t i = 0; i < group.size(); ++i) requireFileOrNothing(group[i].path, names[i]);
  SetAside old;
  for (std::size_t i = 0; i < group.size(); ++i) {
    old.move(group[i].path, names[i]);
    files::writeFileSafely(group[i].path, group[i].bytes);
  }
  if (oldPicture) old.move(files::fsPath(*oldPicture), *oldPicture);
  old.commit();
}

}  // namespace check
