#pragma once
// What the executor is doing, in words: one source for the inspector window and the field's
// description for screen readers, so the two never differ.
#include <QString>
#include <cstdint>
#include <vector>

#include "field/heading.h"
#include "interp/trace.h"

namespace field {
class World;
}

namespace app {

struct ExecutorFacts {
  std::uint16_t cellSize = 0;  // 0: no field is drawn
  QPoint cell;                 // counted from the start point, x to the right, y upwards
  field::Heading heading = field::Heading::kRight;
  bool edgeAhead = false;
  std::uint64_t linesExecuted = 0;
  int segmentsDrawn = 0;  // distinct unit segments on the field
  // The loop passes and calls the last executed line ran inside, outermost first.
  std::vector<interp::Enclosing> inside;
};

// The field as it is now; trace (if any) is the run that drew it, for its loops and calls;
// linesExecuted is the lesson's one count of what the last run executed.
ExecutorFacts factsNow(const field::World& world, const interp::Trace* trace,
                       std::uint64_t linesExecuted);
// The field after position lines of trace's run.
ExecutorFacts factsAt(const field::World& world, const interp::Trace& trace,
                      std::uint32_t position);

QString headingWord(field::Heading heading);
// n with the word's form that goes with it: countWord(1, "клетку", "клетки", "клеток") is
// "1 клетку", 3 "3 клетки", 12 "12 клеток", 22 "22 клетки".
QString countWord(std::int64_t n, const QString& one, const QString& few, const QString& many);
// One sentence a line: where, which way, the edge, the counts, the loops and calls.
QString executorReport(const ExecutorFacts& facts);
// Where a line ran, innermost first: "проход 2 цикла в строке 3", "вызов из строки 7".
QStringList enclosingWords(const std::vector<interp::Enclosing>& inside);

}  // namespace app
