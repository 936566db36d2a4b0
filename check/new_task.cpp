#include "check/new_task.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "check/drawing_program.h"
#include "check/task_reference.h"
#include "field/program_text.h"
#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/task_library.h"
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

std::vector<files::FileBytes> newTaskFiles(const NewTask& task, const field::Drawing& drawing,
                                           std::uint16_t cellSize) {
  if (task.number < kFirstTask || task.number > kLastTask) {
    throw files::IoError(lang::utf8ToCp1251("Номер задачи должен быть от " +
                                            std::to_string(kFirstTask) + " до " +
                                            std::to_string(kLastTask)));
  }
  if (drawing.empty()) {
    throw files::IoError(
        lang::utf8ToCp1251("На поле ничего не нарисовано: задаче нечего показать"));
  }
  const std::string picture = pictureName(task.number);
  const field::VectorText reference(programForDrawing(drawing));
  return {
      {taskFolder(task.number) / picture, bmpBytes(drawingPicture(drawing))},
      {files::fsPath(referenceFileName(task.number)),
       files::projectFileBytes(cellSize, field::WorkingMode::kManual, reference)},
      {files::fsPath(files::taskFileName(task.number)),
       "$" + picture + "\r\n" + oneLine(task.text) + "\r\n"},
  };
}

void writeNewTask(const NewTask& task, const field::Drawing& drawing, std::uint16_t cellSize) {
  std::vector<files::FileBytes> group = newTaskFiles(task, drawing, cellSize);
  std::error_code ec;
  std::filesystem::create_directories(taskFolder(task.number), ec);
  if (ec) {
    throw files::IoError(lang::utf8ToCp1251("Не удалось создать папку задач: ") + ec.message());
  }
  files::writeFilesTogether(group);
}

}  // namespace check
