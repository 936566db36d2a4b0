#pragma once
// What a run did, line by line, kept so that the drawing can explain itself afterwards: which
// executed line drew each segment, in which pass of which loops and inside which calls; the
// field and the executor as they were after any number of executed lines; the segments one
// line drew. A run records only when asked (Run::record), and then costs one 8-byte record
// per executed line and one per loop pass or call entered.
#include <QImage>
#include <QLine>
#include <QPoint>
#include <cstdint>
#include <optional>
#include <vector>

#include "field/drawing.h"
#include "field/heading.h"

namespace field {
class World;
}

namespace interp {

// What one executed line did to the executor.
enum class LineEffect : std::uint8_t {
  kNone,  // a header, a call, an "если" line, or a step or jump the edge refused
  kTurn,
  kMove,  // a jump that moved
  kDraw,  // a step that moved and drew a segment
};

// Where an executed line ran: the innermost loop pass or call, its enclosing ones by parent.
struct TraceContext {
  static constexpr std::uint32_t kTop = 0xFFFFFFFFu;  // the program's own level
  std::uint32_t parent = kTop;
  std::uint16_t entry = 0;  // the loop's header line, or the call line
  std::uint16_t pass = 0;   // the loop's pass, counted from 1; 0 for a call
  bool isCall() const { return pass == 0; }
};

struct TracedLine {
  std::uint16_t entry = 0;
  LineEffect effect = LineEffect::kNone;
  std::uint32_t context = TraceContext::kTop;
};

// The executor after some number of executed lines.
struct TracedExecutor {
  QPoint pen;
  field::Heading heading = field::Heading::kRight;
  bool operator==(const TracedExecutor&) const = default;
};

// One enclosing loop pass or call of a line, outermost first.
struct Enclosing {
  std::uint16_t entry = 0;
  std::uint16_t pass = 0;  // 0 for a call
  bool operator==(const Enclosing&) const = default;
};

// A drawn segment and the line that drew it.
struct TracedSegment {
  std::uint32_t line = 0;  // its index among the executed lines
  std::uint16_t entry = 0;
  QPoint from;  // pixels
  QPoint to;
};

class Trace {
 public:
  // Starts recording on the field as it stands: its bitmap (the fresh grid), the pen and the
  // heading are position 0 of the timeline.
  explicit Trace(const field::World& world);

  // Recording, called by the walk. A line is begun before it runs and given its effect after.
  void beginLine(std::uint16_t entry);
  // What a command on the line begun last did: a turn, or a step or jump that moved the pen
  // (a step or jump the edge refused leaves the line without effect).
  void turned();
  void moved(bool drew);
  void enterLoop();
  void beginPass(std::uint16_t header, std::uint16_t pass);
  void enterCall(std::uint16_t callLine);
  void leave();

  // Reading: positions run from 0 (before the first line) to lineCount() (after the last).
  std::uint32_t lineCount() const { return static_cast<std::uint32_t>(lines_.size()); }
  const std::vector<TracedLine>& lines() const { return lines_; }
  std::uint16_t cellSize() const { return cellSize_; }
  // The entry about to run at position k; none at the end.
  std::optional<std::uint16_t> entryAt(std::uint32_t position) const;
  // The loop passes and calls line index ran inside, outermost first.
  std::vector<Enclosing> enclosing(std::uint32_t line) const;
  // The same for the line the walk stands before while it is paused: the one begun next.
  std::vector<Enclosing> enclosingNext() const;
  // The executor after position lines.
  TracedExecutor executorAt(std::uint32_t position) const;
  // Segments drawn before position.
  std::uint32_t segmentsBefore(std::uint32_t position) const;
  // The field's bitmap after position lines, pixel for pixel what the run's field showed then.
  QImage imageAt(std::uint32_t position) const;
  // How many distinct unit segments the field's drawing held after position lines.
  int distinctSegmentsBefore(std::uint32_t position) const;
  // Every segment drawn before position, in drawing order.
  std::vector<TracedSegment> segments(std::uint32_t position) const;
  // The segments drawn before position that lie on the unit segment nearest to pixel (within
  // a few pixels of its line), the latest first; empty when the pixel is near none.
  std::vector<TracedSegment> segmentsAt(QPoint pixel, std::uint32_t position) const;
  // The segments that lines with this entry drew before position, as lines in pixels, each
  // unit segment once.
  std::vector<QLine> linesOfEntry(std::uint16_t entry, std::uint32_t position) const;

  // Builds what going to a position needs (otherwise built by the first go), so that a
  // timeline can be ready before the pupil first moves it.
  void prepareTimeline() const { buildPaintIndex(); }

  // Bytes held by the record itself (not the lazily built index of the bitmap).
  std::size_t recordBytes() const;

 private:
  std::vector<Enclosing> chainOf(std::uint32_t context) const;
  // Walks the lines from position 0, calling f(index, line, executor before the line).
  template <class F>
  void walk(std::uint32_t end, F&& f) const;
  void buildPaintIndex() const;
  QPoint ahead(QPoint pen, field::Heading heading) const;
  // Moves or turns at as a line with that effect did.
  void apply(LineEffect effect, TracedExecutor& at) const;
  // The field's unit segment for a drawn one, and its key: as the field's Drawing holds it.
  field::UnitSegment unitOf(QPoint from, QPoint to) const;
  std::uint64_t keyOf(QPoint from, QPoint to) const;

  static constexpr std::uint32_t kCheckpointEvery = 1024;

  std::vector<TracedLine> lines_;
  std::vector<TraceContext> contexts_;
  std::vector<std::uint32_t> contextStack_;
  // The executor before lines 0, 1024, 2048, …: a position is reached from the nearest one.
  std::vector<TracedExecutor> checkpoints_;
  TracedExecutor start_;
  TracedExecutor current_;
  QImage base_;
  QPoint startPoint_;
  std::uint16_t cellSize_ = 0;

  // Built on the first query of the bitmap: the first line that inked each pixel the fresh
  // grid left white, and the lines that first drew each unit segment.
  mutable std::vector<std::uint32_t> firstInk_;
  mutable std::vector<std::uint32_t> firstDrawings_;
  mutable bool indexed_ = false;
};

}  // namespace interp
