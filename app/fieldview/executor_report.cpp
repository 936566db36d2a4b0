/*
 * Collects the executor's state into ExecutorFacts and words it as a Russian report. factsNow
 * reads the live world, while factsAt rebuilds the state at a chosen position of a recorded trace;
 * both fill the same fields, so executorReport words either alike. It relies on headingWord,
 * countWord and enclosingWords for the parts that vary.
 */
#include "app/fieldview/executor_report.h"

#include <QStringList>

#include "field/world.h"

namespace app {

ExecutorFacts factsNow(const field::World& world, const interp::Trace* trace,
                       std::uint64_t linesExecuted) {
  ExecutorFacts f;
  f.cellSize = world.cellSize();
  f.cell = world.gridPoint(world.penPos());
  f.heading = world.heading();
  f.edgeAhead = world.edgeAhead();
  f.segmentsDrawn = world.drawing().size();
  f.linesExecuted = linesExecuted;
  // With no trace, or one without lines, there is no last line to ask about, and inside stays
  // empty.
  if (trace != nullptr && trace->lineCount() > 0) {
    f.inside = trace->enclosing(trace->lineCount() - 1);
  }
  return f;
}

ExecutorFacts factsAt(const field::World& world, const interp::Trace& trace,
                      std::uint32_t position) {
  // position counts the lines already executed, so it is also the index of the next one. The world
  // serves only to turn the traced pen position into a grid point; the rest comes from the trace.
  ExecutorFacts f;
  const interp::TracedExecutor at = trace.executorAt(position);
  f.cellSize = trace.cellSize();
  f.cell = world.gridPoint(at.pen);
  f.heading = at.heading;
  f.edgeAhead = field::edgeAheadOf(at.pen, at.heading, trace.cellSize());
  f.segmentsDrawn = trace.distinctSegmentsBefore(position);
  f.linesExecuted = position;
  // Where the line the editor lights runs: the one about to run, or at the end the last one.
  if (position < trace.lineCount()) {
    // In a trace of 10 lines, position 4 asks about line index 4 and position 10 about index 9.
    // Position 0 of an empty trace asks nothing.
    f.inside = trace.enclosing(position);
  } else if (position > 0) {
    f.inside = trace.enclosing(position - 1);
  }
  return f;
}

QString headingWord(field::Heading heading) {
  switch (heading) {
    case field::Heading::kDown: return QStringLiteral("вниз");
    case field::Heading::kRight: return QStringLiteral("вправо");
    case field::Heading::kUp: return QStringLiteral("вверх");
    case field::Heading::kLeft: return QStringLiteral("влево");
  }
  return QStringLiteral("никуда");
}

QString countWord(std::int64_t n, const QString& one, const QString& few, const QString& many) {
  // The sign is dropped before the remainder, so -3 picks its form as 3 does, yet is printed with
  // its minus.
  const std::int64_t lastTwo = (n < 0 ? -n : n) % 100;
  const std::int64_t last = lastTwo % 10;
  const bool teen = lastTwo >= 11 && lastTwo <= 14;
  // The teens are tested first, as their last digit would mislead: 21 takes one, 22 few, but 11
  // and 112 take many.
  const QString& word = teen ? many : last == 1 ? one : (last >= 2 && last <= 4) ? few : many;
  return QStringLiteral("%1 %2").arg(n).arg(word);
}

QStringList enclosingWords(const std::vector<interp::Enclosing>& inside) {
  QStringList words;
  // Walks backwards, so the last enclosing element is named first.
  for (auto e = inside.rbegin(); e != inside.rend(); ++e) {
    words.append(
        e->pass == 0
            ? QStringLiteral("вызов из строки %1").arg(e->entry + 1)
            : QStringLiteral("проход %1 цикла в строке %2").arg(e->pass).arg(e->entry + 1));
  }
  return words;
}

QString executorReport(const ExecutorFacts& f) {
  if (f.cellSize == 0) {
    return QStringLiteral("Поле не нарисовано: нет размера клетки. Выберите его в «Настройках».");
  }
  QStringList lines;
  lines << QStringLiteral("Клетка %1 точек.").arg(f.cellSize)
        << QStringLiteral("Исполнитель на %1 вправо и %2 вверх от начала.")
               .arg(countWord(f.cell.x(), QStringLiteral("клетку"), QStringLiteral("клетки"),
                              QStringLiteral("клеток")),
                    countWord(f.cell.y(), QStringLiteral("клетку"), QStringLiteral("клетки"),
                              QStringLiteral("клеток")))
        << QStringLiteral("Смотрит %1, впереди %2.")
               .arg(headingWord(f.heading),
                    f.edgeAhead ? QStringLiteral("край") : QStringLiteral("не край"))
        << QStringLiteral("Выполнено строк: %1. Нарисовано отрезков: %2.")
               .arg(f.linesExecuted)
               .arg(f.segmentsDrawn);
  // An empty list gets a sentence of its own, so the report has five lines whenever there is a
  // cell size.
  const QStringList inside = enclosingWords(f.inside);
  lines << (inside.isEmpty()
                ? QStringLiteral("Вне циклов и процедур.")
                : QStringLiteral("Внутри: %1.").arg(inside.join(QStringLiteral(", "))));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace app
