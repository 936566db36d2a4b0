/*
 * Records a run as one small entry per executed line and answers questions about a moment of it by
 * replaying those entries. No pen position is kept per line: it follows from the start state and
 * the effects of the lines before. The walk begins a line, then reports its effect, while a stack
 * of contexts notes the loop pass or call around it. Bitmap queries use an index, built on first
 * use, of the line that first inked each pixel.
 */
#include "interp/trace.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "field/canvas.h"
#include "field/world.h"

namespace interp {
namespace {

// How near (in pixels, across the line) a click still counts as on a segment: the line is
// three pixels wide, a pupil's aim is not that fine.
constexpr int kReach = 4;

}  // namespace

Trace::Trace(const field::World& world)
    : base_(world.canvas().image()), startPoint_(world.startPoint()), cellSize_(world.cellSize()) {
  start_ = TracedExecutor{world.penPos(), world.heading()};
  current_ = start_;
  contextStack_.push_back(TraceContext::kTop);
}

void Trace::beginLine(std::uint16_t entry) {
  // Taken before the line is added, so checkpoints_[k] is the executor before line k * 1024;
  // current_ already holds the effects of the earlier lines.
  if (lines_.size() % kCheckpointEvery == 0) checkpoints_.push_back(current_);
  lines_.push_back(TracedLine{entry, LineEffect::kNone, contextStack_.back()});
}

// Changes the line begun last, so beginLine() must come first; the same holds for moved().
void Trace::turned() {
  lines_.back().effect = LineEffect::kTurn;
  apply(LineEffect::kTurn, current_);
}

void Trace::moved(bool drew) {
  lines_.back().effect = drew ? LineEffect::kDraw : LineEffect::kMove;
  apply(lines_.back().effect, current_);
}

// Recording and replay both change the executor through here, so they agree. A move and a draw
// shift the pen alike.
void Trace::apply(LineEffect effect, TracedExecutor& at) const {
  if (effect == LineEffect::kTurn) {
    at.heading = field::turnedFrom(at.heading);
  } else if (effect != LineEffect::kNone) {
    at.pen = ahead(at.pen, at.heading);
  }
}

// A loop before its first pass runs in the context around it: its header was read there.
void Trace::enterLoop() { contextStack_.push_back(contextStack_.back()); }

// The parent is the slot below the top, not the top itself, so the passes of one loop are
// siblings: pass 2 replaces pass 1 instead of nesting inside it. enterLoop() must have added the
// slot replaced here.
void Trace::beginPass(std::uint16_t header, std::uint16_t pass) {
  const std::uint32_t parent = contextStack_[contextStack_.size() - 2];
  contexts_.push_back(TraceContext{parent, header, pass});
  contextStack_.back() = static_cast<std::uint32_t>(contexts_.size() - 1);
}

void Trace::enterCall(std::uint16_t callLine) {
  contexts_.push_back(TraceContext{contextStack_.back(), callLine, 0});
  contextStack_.push_back(static_cast<std::uint32_t>(contexts_.size() - 1));
}

void Trace::leave() {
  // The bottom slot, kTop, stays, so back() remains valid for the program's own level.
  if (contextStack_.size() > 1) contextStack_.pop_back();
}

std::optional<std::uint16_t> Trace::entryAt(std::uint32_t position) const {
  if (position >= lines_.size()) return std::nullopt;
  return lines_[position].entry;
}

std::vector<Enclosing> Trace::enclosing(std::uint32_t line) const {
  if (line >= lines_.size()) return {};
  return chainOf(lines_[line].context);
}

std::vector<Enclosing> Trace::enclosingNext() const { return chainOf(contextStack_.back()); }

std::vector<Enclosing> Trace::chainOf(std::uint32_t context) const {
  std::vector<Enclosing> chain;
  // A parent is added to contexts_ before its children, so the indexes fall until kTop. The chain
  // comes out innermost first, hence the reversal.
  for (std::uint32_t c = context; c != TraceContext::kTop; c = contexts_[c].parent) {
    chain.push_back(Enclosing{contexts_[c].entry, contexts_[c].pass});
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

QPoint Trace::ahead(QPoint pen, field::Heading heading) const {
  return field::pointAhead(pen, heading, cellSize_);
}

template <class F>
void Trace::walk(std::uint32_t end, F&& f) const {
  TracedExecutor at = start_;
  end = std::min<std::uint32_t>(end, lineCount());
  for (std::uint32_t i = 0; i < end; ++i) {
    // f runs before the line's own effect is applied, so for a draw at.pen is the segment's start
    // and ahead() gives its end.
    f(i, lines_[i], at);
    apply(lines_[i].effect, at);
  }
}

TracedExecutor Trace::executorAt(std::uint32_t position) const {
  position = std::min(position, lineCount());
  // The end may have no checkpoint: with 1024 lines only checkpoints_[0] exists, while 1024 / 1024
  // would ask for entry 1. An empty trace also returns here.
  if (position == lineCount()) return current_;
  const std::uint32_t from = position / kCheckpointEvery;
  TracedExecutor at = checkpoints_[from];
  for (std::uint32_t i = from * kCheckpointEvery; i < position; ++i) apply(lines_[i].effect, at);
  return at;
}

std::uint32_t Trace::segmentsBefore(std::uint32_t position) const {
  std::uint32_t n = 0;
  const std::uint32_t end = std::min(position, lineCount());
  for (std::uint32_t i = 0; i < end; ++i) n += lines_[i].effect == LineEffect::kDraw ? 1 : 0;
  return n;
}

field::UnitSegment Trace::unitOf(QPoint from, QPoint to) const {
  return field::unitSegment(field::gridPointOf(from, startPoint_, cellSize_),
                            field::gridPointOf(to, startPoint_, cellSize_));
}

std::uint64_t Trace::keyOf(QPoint from, QPoint to) const {
  return field::segmentKey(unitOf(from, to));
}

// Built once, over the lines recorded by then, so bitmap queries belong after the recording.
void Trace::buildPaintIndex() const {
  if (indexed_) return;
  indexed_ = true;
  const int w = base_.width();
  const int h = base_.height();
  firstInk_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFFFFFFFFu);
  std::unordered_set<std::uint64_t> seen;
  walk(lineCount(), [&](std::uint32_t i, const TracedLine& l, const TracedExecutor& at) {
    if (l.effect != LineEffect::kDraw) return;
    const QPoint to = ahead(at.pen, at.heading);
    if (seen.insert(keyOf(at.pen, to)).second) firstDrawings_.push_back(i);
    const QRect band = field::stepInk(at.pen, to) & QRect(0, 0, w, h);
    for (int y = band.top(); y <= band.bottom(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(base_.constScanLine(y));
      std::uint32_t* stamps = firstInk_.data() + static_cast<std::size_t>(y) * w;
      for (int x = band.left(); x <= band.right(); ++x) {
        // Pixels already ink in the base need no stamp. Lines come in rising order, so the first
        // stamp stays.
        if (row[x] != field::kInk && stamps[x] > i) stamps[x] = i;
      }
    }
  });
}

QImage Trace::imageAt(std::uint32_t position) const {
  buildPaintIndex();
  QImage image = base_.copy();
  const int w = image.width();
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const std::uint32_t* stamps = firstInk_.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      // A pixel stamped 5 is still bare at position 5 and inked from 6 on. The unstamped value
      // 0xFFFFFFFF is below no position, so such pixels keep the base colour.
      if (stamps[x] < position) row[x] = field::kInk;
    }
  }
  return image;
}

int Trace::distinctSegmentsBefore(std::uint32_t position) const {
  buildPaintIndex();
  return static_cast<int>(std::lower_bound(firstDrawings_.begin(), firstDrawings_.end(), position) -
                          firstDrawings_.begin());
}

std::vector<TracedSegment> Trace::segments(std::uint32_t position) const {
  std::vector<TracedSegment> out;
  walk(position, [&](std::uint32_t i, const TracedLine& l, const TracedExecutor& at) {
    if (l.effect == LineEffect::kDraw) {
      out.push_back(TracedSegment{i, l.entry, at.pen, ahead(at.pen, at.heading)});
    }
  });
  return out;
}

std::vector<TracedSegment> Trace::segmentsAt(QPoint pixel, std::uint32_t position) const {
  std::vector<TracedSegment> found;
  if (cellSize_ == 0) return found;
  const std::vector<TracedSegment> drawn = segments(position);
  // The nearest unit segment is found among the drawn ones: the pixel must lie within reach
  // across its line and between its two ends along it.
  int best = kReach + 1;
  std::optional<field::UnitSegment> nearest;
  for (const TracedSegment& s : drawn) {
    const bool horizontal = s.from.y() == s.to.y();
    const int across =
        horizontal ? std::abs(pixel.y() - s.from.y()) : std::abs(pixel.x() - s.from.x());
    const int along = horizontal ? pixel.x() : pixel.y();
    const int lo = horizontal ? std::min(s.from.x(), s.to.x()) : std::min(s.from.y(), s.to.y());
    const int hi = horizontal ? std::max(s.from.x(), s.to.x()) : std::max(s.from.y(), s.to.y());
    // For a segment from (100, 50) to (130, 50), pixel (110, 54) is 4 across and passes, (110, 55)
    // does not. On a tie the segment drawn earlier is kept.
    if (along < lo || along > hi || across >= best) continue;
    best = across;
    nearest = unitOf(s.from, s.to);
  }
  if (!nearest) return found;
  for (const TracedSegment& s : drawn) {
    if (unitOf(s.from, s.to) == *nearest) found.push_back(s);
  }
  std::reverse(found.begin(), found.end());
  return found;
}

std::vector<QLine> Trace::linesOfEntry(std::uint16_t entry, std::uint32_t position) const {
  std::vector<QLine> out;
  std::unordered_set<std::uint64_t> seen;
  walk(position, [&](std::uint32_t, const TracedLine& l, const TracedExecutor& at) {
    if (l.effect != LineEffect::kDraw || l.entry != entry) return;
    const QPoint to = ahead(at.pen, at.heading);
    if (seen.insert(keyOf(at.pen, to)).second) out.emplace_back(at.pen, to);
  });
  return out;
}

std::size_t Trace::recordBytes() const {
  // Capacity rather than size, so room the vectors hold in reserve counts too.
  return lines_.capacity() * sizeof(TracedLine) + contexts_.capacity() * sizeof(TraceContext) +
         checkpoints_.capacity() * sizeof(TracedExecutor);
}

}  // namespace interp
