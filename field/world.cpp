#include "field/world.h"

#include "lang/cp1251.h"
#include "lang/keywords.h"

namespace field {

bool isUsableCellSize(std::uint16_t cellSize) { return cellSize >= 1 && cellSize <= kMaxCellSize; }

CellSizeError::CellSizeError(std::uint16_t cellSize) : CellSizeError(std::to_string(cellSize)) {}

CellSizeError::CellSizeError(const std::string& shown)
    : std::runtime_error(
          lang::utf8ToCp1251("Размер ячейки ") + shown +
          lang::utf8ToCp1251(" не подходит: сетку можно нарисовать с ячейками от 1 до " +
                             std::to_string(kMaxCellSize) +
                             " точек (обычно 10, 20, 25, 50 или 100). "
                             "Выберите размер в меню \"Настройки\"")) {}

void requireUsableCellSize(std::uint16_t cellSize) {
  if (!isUsableCellSize(cellSize)) throw CellSizeError(cellSize);
}

void recordCommand(ProgramText& text, const std::string& w) {
  const int n = text.count();
  if (n > 0) text.setLine(n - 1, w);
  text.append(lang::word(lang::kProgramEnd));
}

World::World(ProgramText& text) : canvas_(kFieldWidth, kFieldHeight), text_(text) {}

void World::drawGrid(std::uint16_t s) {
  const int w = canvas_.width();
  const int h = canvas_.height();
  drawing_.clear();
  canvas_.setPenWidth(kGridPenWidth);
  canvas_.setPenStyle(PenStyle::kSolid);
  canvas_.rectangle(0, 0, w, h);
  canvas_.setPenStyle(PenStyle::kDotted);
  // A step of 0 would never end the loops below; there is no grid to draw then.
  if (s != 0) {
    // 16-bit counters, like the cell size: a step above 32767 wraps back onto the field for
    // one more line, and every loop still ends for any s > 0
    // (Grid.StepsThatCannotBeDrawnNeverHang).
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

// The loops of drawGrid without their last line, which falls on the edge just outside the
// field; a usable cell size never reaches the 16-bit wrap.
std::vector<QLine> World::gridLines() const {
  std::vector<QLine> lines;
  const int s = cellSize_;
  if (s == 0) return lines;
  const int w = canvas_.width();
  const int h = canvas_.height();
  for (int x = s; x < w; x += s) lines.emplace_back(x, 0, x, h);
  for (int y = s; y < h; y += s) lines.emplace_back(0, y, w, y);
  return lines;
}

void World::setCellSize(std::uint16_t size) {
  requireUsableCellSize(size);
  cellSize_ = size;
}

QPoint World::startPoint() const { return QPoint(cellSize_, canvas_.height() - cellSize_); }

// Floor division, so that a pen put between grid points by hand still maps somewhere stable:
// truncation would give the cells either side of the start point the same number.
QPoint gridPointOf(QPoint pixel, QPoint startPoint, std::uint16_t cellSize) {
  if (cellSize == 0) return {};
  auto cells = [c = static_cast<int>(cellSize)](int d) {
    return d >= 0 ? d / c : -((-d + c - 1) / c);
  };
  return QPoint(cells(pixel.x() - startPoint.x()), cells(startPoint.y() - pixel.y()));
}

QPoint World::gridPoint(QPoint pixel) const { return gridPointOf(pixel, startPoint(), cellSize_); }

QPoint World::pixelPoint(QPoint grid) const {
  const QPoint start = startPoint();
  return QPoint(start.x() + grid.x() * cellSize_, start.y() - grid.y() * cellSize_);
}

void World::resetField() {
  drawGrid(cellSize_);
  const QPoint start = startPoint();
  canvas_.moveTo(start.x(), start.y());
  heading_ = Heading::kRight;
}

// For cell sizes that divide the field this is exactly "the next point lies on the frame";
// for any other size it also stops the executor before it could pass the last intersection.
bool edgeAheadOf(QPoint pen, Heading heading, std::uint16_t cellSize) {
  const long long x = pen.x();
  const long long y = pen.y();
  const long long c = cellSize;
  const long long w = kFieldWidth;
  const long long h = kFieldHeight;
  switch (heading) {
    case Heading::kDown: return y + c == h || y + c > h - c;
    case Heading::kRight: return x + c == w || x + c > w - c;
    case Heading::kUp: return y - c == 0 || y - c < c;
    case Heading::kLeft: return x - c == 0 || x - c < c;
  }
  return false;
}

// A step draws with Canvas::lineTo and the step's pen, which leave the end pixel out.
QRect stepInk(QPoint from, QPoint to) {
  return axisBand(from, lastInkedPixel(from, to), kStepPenWidth);
}

bool World::edgeAhead() const { return edgeAheadOf(canvas_.penPos(), heading_, cellSize_); }

bool World::advance(bool draw) {
  if (edgeAhead()) return false;
  const QPoint to = pointAhead(canvas_.penPos(), heading_, cellSize_);
  if (draw) {
    drawing_.add(gridPoint(canvas_.penPos()), gridPoint(to));
    canvas_.lineTo(to.x(), to.y());
  } else {
    canvas_.moveTo(to.x(), to.y());
  }
  return true;
}

void World::step() {
  canvas_.setPenStyle(PenStyle::kSolid);
  canvas_.setPenWidth(kStepPenWidth);
  if (advance(true) && recording()) recordCommand(text_, lang::word(lang::kStep));
}

void World::jump() {
  if (advance(false) && recording()) recordCommand(text_, lang::word(lang::kJump));
}

void World::turn() {
  if (recording()) recordCommand(text_, lang::word(lang::kTurn));
  heading_ = turnedFrom(heading_);
}

}  // namespace field
