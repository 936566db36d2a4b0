#include "field/world.h"

#include "lang/cp1251.h"

namespace field {

bool isUsableCellSize(std::uint16_t cellSize) {
  return cellSize >= 1 && cellSize <= kMaxCellSize;
}

CellSizeError::CellSizeError(std::uint16_t cellSize)
    : std::runtime_error(lang::utf8ToCp1251(
          "Размер ячейки " + std::to_string(cellSize) +
          " не подходит: сетку можно нарисовать с ячейками от 1 до " +
          std::to_string(kMaxCellSize) + " точек (обычно 10, 20, 25, 50 или 100). "
          "Выберите размер в меню \"Настройки\"")) {}

void requireUsableCellSize(std::uint16_t cellSize) {
  if (!isUsableCellSize(cellSize)) throw CellSizeError(cellSize);
}

const std::string& wordStep() {
  static const std::string w = lang::utf8ToCp1251("шаг");
  return w;
}
const std::string& wordTurn() {
  static const std::string w = lang::utf8ToCp1251("поворот");
  return w;
}
const std::string& wordJump() {
  static const std::string w = lang::utf8ToCp1251("прыжок");
  return w;
}
const std::string& wordEnd() {
  static const std::string w = lang::utf8ToCp1251("конец");
  return w;
}

void recordCommand(ProgramText& text, const std::string& w) {
  const int n = text.count();
  if (n > 0) text.setLine(n - 1, w);
  text.append(wordEnd());
}

World::World(ProgramText& text) : canvas_(kFieldWidth, kFieldHeight), text_(text) {}

void World::pole(std::uint16_t s) {
  const int w = canvas_.width();
  const int h = canvas_.height();
  canvas_.setPenWidth(1);
  canvas_.setPenStyle(PenStyle::Solid);
  canvas_.rectangle(0, 0, w, h);
  canvas_.setPenStyle(PenStyle::Dotted);
  // A step of 0 would never end the loops below; there is no grid to draw then.
  if (s != 0) {
    // 16-bit counters, as the grid has always been drawn: every loop ends for any s > 0.
    std::uint16_t x = s;
    canvas_.moveTo(s, 0);
    do {
      canvas_.lineTo(x, h);
      canvas_.moveTo(x + s, 0);
      x = static_cast<std::uint16_t>(x + s);
    } while (x <= w);
    std::uint16_t y = s;
    canvas_.moveTo(0, s);
    do {
      canvas_.lineTo(w, y);
      canvas_.moveTo(0, y + s);
      y = static_cast<std::uint16_t>(y + s);
    } while (y <= h);
  }
  canvas_.moveTo(s, s);
}

QPoint World::startPoint() const { return QPoint(CellSize, canvas_.height() - CellSize); }

void World::resetField() {
  pole(CellSize);
  const QPoint start = startPoint();
  canvas_.moveTo(start.x(), start.y());
  Heading = kRight;
}

// For cell sizes that divide the field this is exactly "the next point lies on the frame";
// for any other size it also stops the executor before it could pass the last intersection.
bool World::krai() const {
  const long long x = canvas_.penPos().x();
  const long long y = canvas_.penPos().y();
  const long long c = CellSize;
  const long long w = canvas_.width();
  const long long h = canvas_.height();
  switch (Heading) {
    case kDown: return y + c == h || y + c > h - c;
    case kRight: return x + c == w || x + c > w - c;
    case kUp: return y - c == 0 || y - c < c;
    case kLeft: return x - c == 0 || x - c < c;
    default: return false;
  }
}

bool World::advance(bool draw) {
  if (Heading < kDown || Heading > kLeft || krai()) return false;
  const int c = CellSize;
  QPoint to = canvas_.penPos();
  switch (Heading) {
    case kDown: to.ry() += c; break;
    case kRight: to.rx() += c; break;
    case kUp: to.ry() -= c; break;
    default: to.rx() -= c; break;
  }
  if (draw) {
    canvas_.lineTo(to.x(), to.y());
  } else {
    canvas_.moveTo(to.x(), to.y());
  }
  return true;
}

void World::record(const std::string& w) {
  if (WorkMode == kManualMode) recordCommand(text_, w);
}

void World::shag() {
  canvas_.setPenStyle(PenStyle::Solid);
  canvas_.setPenWidth(3);
  if (advance(true)) record(wordStep());
}

void World::prizok() {
  if (advance(false)) record(wordJump());
}

void World::turn() {
  record(wordTurn());
  Heading = static_cast<std::uint16_t>(Heading + 1);
  if (Heading > kLeft) Heading = kDown;
}

}  // namespace field
