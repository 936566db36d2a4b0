/*
 * Builds the Russian sentences Lesson announces after a move, before a waiting line, at a run's
 * end and with a verdict. Nothing is kept between calls: position, heading and segment count are
 * read from the world passed in, so a caller must change the world first and ask for the words
 * afterwards. The small helpers word places and counts once, so that moves and run ends describe
 * the field alike.
 */
#include "app/lesson/announcements.h"

#include "app/fieldview/executor_report.h"
#include "check/drawing_words.h"
#include "field/world.h"
#include "files/qt_text.h"

namespace app {
namespace {

// A verdict names this many lines of each kind; the count covers the rest.
constexpr std::size_t kToldRunsPerKind = 8;

// The noun is declined for x only; y follows as a bare number, since the noun carries over to it.
QString cellsFromStart(QPoint cell) {
  return QStringLiteral("%1 вправо, %2 вверх")
      .arg(countWord(cell.x(), QStringLiteral("клетку"), QStringLiteral("клетки"),
                     QStringLiteral("клеток")))
      .arg(cell.y());
}

QString edgeWords(const field::World& world) {
  return world.edgeAhead() ? QStringLiteral("впереди край") : QStringLiteral("впереди не край");
}

QString segmentsDrawn(const field::World& world) {
  return countWord(world.drawing().size(), QStringLiteral("отрезок"), QStringLiteral("отрезка"),
                   QStringLiteral("отрезков"));
}

QString whereWords(const std::vector<field::UnitSegment>& segments) {
  return files::toQString(check::runsWords(check::runsOfSet(segments), kToldRunsPerKind));
}

}  // namespace

QString moveWords(Move move, QPoint cellBefore, const field::World& after) {
  const QPoint cell = after.gridPoint(after.penPos());
  const QString heading = headingWord(after.heading());
  // Handled before the cells are compared: a turn stays on its cell, and Lesson::turn passes an
  // empty cellBefore.
  if (move == Move::kTurn) {
    return QStringLiteral("поворот: теперь смотрит %1; %2").arg(heading, edgeWords(after));
  }
  const QString name = move == Move::kStep ? QStringLiteral("шаг") : QStringLiteral("прыжок");
  // An unchanged cell is the only sign here that the edge refused the move.
  if (cell == cellBefore) {
    return QStringLiteral("%1 не сделан: впереди край; исполнитель на %2, смотрит %3")
        .arg(name, cellsFromStart(cell), heading);
  }
  const QString what = move == Move::kStep ? QStringLiteral("линия %1").arg(heading)
                                           : QStringLiteral("без линии %1").arg(heading);
  return QStringLiteral("%1: %2; теперь %3; %4")
      .arg(name, what, cellsFromStart(cell), edgeWords(after));
}

QString runEndWords(const interp::RunOutcome& outcome, const field::World& world, bool undone) {
  const QString where =
      QStringLiteral("нарисовано %1; исполнитель на %2, смотрит %3")
          .arg(segmentsDrawn(world), cellsFromStart(world.gridPoint(world.penPos())),
               headingWord(world.heading()));
  // The order decides what is told: a stop goes before an error line, and an error line before the
  // undo wording.
  if (outcome.stoppedByPupil()) return QStringLiteral("Выполнение остановлено: %1.").arg(where);
  if (!outcome.errorLine.empty()) {
    // Both values go into one arg call, so a %2 inside the error line is not taken for a
    // placeholder.
    return QStringLiteral("%1; нарисовано %2.")
        .arg(files::toQString(outcome.errorLine), segmentsDrawn(world));
  }
  if (undone) return QStringLiteral("Команда отменена: %1.").arg(where);
  return QStringLiteral("Программа выполнена: %1.").arg(where);
}

QString nextLineWords(std::uint16_t entry, const std::string& line) {
  return QStringLiteral("следующая строка %1: %2")
      .arg(entry + 1)
      .arg(files::toQString(line).trimmed());
}

QString verdictWords(const QString& verdict, const std::vector<field::UnitSegment>& missing,
                     const std::vector<field::UnitSegment>& extra) {
  QString words = verdict;
  // The verdict for the answer box has line breaks; spoken, it becomes one running text.
  words.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (!missing.empty()) words += QStringLiteral(" Не хватает: %1.").arg(whereWords(missing));
  if (!extra.empty()) words += QStringLiteral(" Лишние: %1.").arg(whereWords(extra));
  return words;
}

}  // namespace app
