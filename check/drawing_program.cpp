#include "check/drawing_program.h"

#include <QPoint>
#include <map>
#include <optional>
#include <utility>

#include "field/heading.h"
#include "field/new_project.h"
#include "lang/keywords.h"

namespace check {
namespace {

using field::Heading;
using field::UnitSegment;

// Grid points: x to the right, y upwards, as the drawing counts them.
QPoint ahead(Heading h) {
  switch (h) {
    case Heading::kDown: return {0, -1};
    case Heading::kRight: return {1, 0};
    case Heading::kUp: return {0, 1};
    case Heading::kLeft: return {-1, 0};
  }
  return {};
}

// Writes the commands while keeping track of where the executor stands.
class PathWriter {
 public:
  void stepTo(QPoint next) {
    face(next - at_);
    add(lang::kStep);
    at_ = next;
  }
  // Along x first, then along y; every point between two reachable points is reachable.
  void jumpTo(QPoint target) {
    while (at_.x() != target.x()) moveOnce({target.x() > at_.x() ? 1 : -1, 0});
    while (at_.y() != target.y()) moveOnce({0, target.y() > at_.y() ? 1 : -1});
  }
  QPoint at() const { return at_; }
  Heading heading() const { return heading_; }
  std::vector<std::string> take() { return std::move(lines_); }

 private:
  void moveOnce(QPoint delta) {
    face(delta);
    add(lang::kJump);
    at_ += delta;
  }
  void face(QPoint delta) {
    while (ahead(heading_) != delta) {
      add(lang::kTurn);
      heading_ = heading_ == Heading::kLeft
                     ? Heading::kDown
                     : static_cast<Heading>(static_cast<std::uint16_t>(heading_) + 1);
    }
  }
  void add(lang::Keyword k) { lines_.push_back(lang::word(k)); }

  QPoint at_{0, 0};
  Heading heading_ = Heading::kRight;
  std::vector<std::string> lines_;
};

QPoint otherEnd(const UnitSegment& s, QPoint end) {
  return end == QPoint(s.x1, s.y1) ? QPoint(s.x2, s.y2) : QPoint(s.x1, s.y1);
}

// Walks on from the current point while an undrawn segment leaves it, preferring the one
// straight ahead to save turns; then jumps to the first undrawn segment in sorted order.
std::vector<std::string> walk(const std::vector<UnitSegment>& segments) {
  std::map<std::pair<int, int>, std::vector<std::size_t>> at;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    at[{segments[i].x1, segments[i].y1}].push_back(i);
    at[{segments[i].x2, segments[i].y2}].push_back(i);
  }
  std::vector<bool> done(segments.size(), false);
  PathWriter path;
  std::size_t next = 0;
  for (std::size_t left = segments.size(); left > 0; --left) {
    std::optional<std::size_t> chosen;
    for (const std::size_t i : at[{path.at().x(), path.at().y()}]) {
      if (done[i]) continue;
      if (!chosen || otherEnd(segments[i], path.at()) - path.at() == ahead(path.heading())) {
        chosen = i;
      }
    }
    if (!chosen) {
      while (done[next]) ++next;
      chosen = next;
      path.jumpTo({segments[next].x1, segments[next].y1});
    }
    done[*chosen] = true;
    path.stepTo(otherEnd(segments[*chosen], path.at()));
  }
  return path.take();
}

}  // namespace

std::vector<std::string> programForDrawing(const field::Drawing& drawing) {
  std::vector<std::string> lines = field::startProgram();
  const std::string end = lines.back();
  lines.pop_back();
  for (std::string& command : walk(drawing.sorted())) lines.push_back(std::move(command));
  lines.push_back(end);
  return lines;
}

}  // namespace check
