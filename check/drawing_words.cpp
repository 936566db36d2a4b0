/*
 * Puts drawings into Russian words by joining unit segments into straight runs and telling each
 * run's direction and length. runsInOrder joins segments in the order given; runsOfSet first
 * arranges an unordered set into continuous walks and then hands them to runsInOrder. Text is
 * composed in UTF-8 throughout and converted to Windows-1251 once, where runsWords and
 * drawingWords return it.
 */
#include "check/drawing_words.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "lang/cp1251.h"

namespace check {
namespace {

// The most runs "Что нарисовано" tells: past that a pupil would rather hear the count.
constexpr std::size_t kMaxToldRuns = 40;

// Russian picks the form by the last digit, except for 11 to 14: 1 and 21 take one, 2 and 34 take
// few, 5, 12 and 111 take many.
std::string countWord(std::int64_t n, const char* one, const char* few, const char* many) {
  const std::int64_t lastTwo = (n < 0 ? -n : n) % 100;
  const std::int64_t last = lastTwo % 10;
  const bool teen = lastTwo >= 11 && lastTwo <= 14;
  const char* word = teen ? many : last == 1 ? one : (last >= 2 && last <= 4) ? few : many;
  return std::to_string(n) + " " + word;
}

// Expects a unit step along one axis, y upwards; whatever matches none of the tests is told as
// down.
const char* directionWord(QPoint d) {
  if (d.x() > 0) return "вправо";
  if (d.x() < 0) return "влево";
  if (d.y() > 0) return "вверх";
  return "вниз";
}

std::string cells(int n) { return countWord(n, "клетку", "клетки", "клеток"); }

// Both forms begin with the word that drawingWords looks for to set its capital.
std::string startWords(QPoint from) {
  if (from == QPoint(0, 0)) return "линия от начала";
  return "линия от точки " + std::to_string(from.x()) + " вправо, " + std::to_string(from.y()) +
         " вверх —";
}

struct Ends {
  QPoint a;
  QPoint b;
};

Ends endsOf(const field::UnitSegment& s) { return {{s.x1, s.y1}, {s.x2, s.y2}}; }

// Going through 32 bits keeps a negative y from spreading its sign over the half that holds x:
// (1,-1) becomes 0x00000001FFFFFFFF. Different points get different keys.
std::uint64_t pointKey(QPoint p) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x())) << 32U) |
         static_cast<std::uint32_t>(p.y());
}

}  // namespace

std::vector<SegmentRun> runsInOrder(const std::vector<field::UnitSegment>& segments) {
  std::vector<SegmentRun> runs;
  QPoint end;
  for (const field::UnitSegment& s : segments) {
    const Ends e = endsOf(s);
    // end starts as (0,0), so without the check for empty runs a first segment touching the origin
    // would count as joined to a line that does not exist.
    const bool fromEnd = !runs.empty() && (e.a == end || e.b == end);
    // A segment is walked from whichever end touches the last point, and from a when neither does.
    // Segments (0,0)-(1,0), (1,0)-(2,0), (2,0)-(2,1) give a run of 2 to the right and a joined run
    // of 1 up.
    const QPoint from = fromEnd && e.b == end ? e.b : e.a;
    const QPoint to = from == e.a ? e.b : e.a;
    const QPoint direction = to - from;
    if (fromEnd && runs.back().direction == direction) {
      ++runs.back().length;
    } else {
      runs.push_back({from, direction, 1, fromEnd});
    }
    end = to;
  }
  return runs;
}

std::vector<SegmentRun> runsOfSet(std::vector<field::UnitSegment> segments) {
  // Lowest and leftmost first, so that each line is walked from an end, not from its middle.
  std::sort(segments.begin(), segments.end());
  std::multimap<std::uint64_t, std::size_t> at;  // a point and the segments that touch it
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Ends e = endsOf(segments[i]);
    at.emplace(pointKey(e.a), i);
    at.emplace(pointKey(e.b), i);
  }
  std::vector<bool> used(segments.size(), false);
  std::vector<field::UnitSegment> walked;
  walked.reserve(segments.size());
  // Each segment not yet used starts a new walk, so every segment is walked exactly once.
  for (std::size_t first = 0; first < segments.size(); ++first) {
    if (used[first]) continue;
    std::size_t next = first;
    QPoint point = endsOf(segments[first]).a;
    QPoint direction;
    while (true) {
      used[next] = true;
      walked.push_back(segments[next]);
      const Ends e = endsOf(segments[next]);
      const QPoint to = e.a == point ? e.b : e.a;
      direction = to - point;
      point = to;
      // Straight on where the set goes on straight, else any way it goes on.
      std::size_t straight = segments.size();
      std::size_t any = segments.size();
      const auto [begin, stop] = at.equal_range(pointKey(point));
      for (auto it = begin; it != stop; ++it) {
        if (used[it->second]) continue;
        const Ends n = endsOf(segments[it->second]);
        const QPoint away = (n.a == point ? n.b : n.a) - point;
        if (away == direction) straight = it->second;
        if (any == segments.size()) any = it->second;
      }
      next = straight != segments.size() ? straight : any;
      // The walk stops only where no unused segment touches the point. A later walk therefore
      // cannot begin there, and runsInOrder tells it as a separate line.
      if (next == segments.size()) break;
    }
  }
  return runsInOrder(walked);
}

namespace {

std::string runsUtf8(const std::vector<SegmentRun>& runs, std::size_t maxRuns) {
  std::string text;
  std::size_t told = 0;
  for (; told < runs.size() && told < maxRuns; ++told) {
    const SegmentRun& run = runs[told];
    // A joined run leaves out its start and the noun, having both from the run before it.
    // runsInOrder never marks the first run as joined, so the text does not begin with a comma.
    if (run.joined) {
      text += ", потом ";
      text += directionWord(run.direction);
      text += " на " + std::to_string(run.length);
    } else {
      if (told > 0) text += "; ";
      text +=
          startWords(run.from) + " " + directionWord(run.direction) + " на " + cells(run.length);
    }
  }
  // What is left is counted in segments, not runs: lengths 3, 2 and 4 with maxRuns 1 tell the
  // first and end with "и ещё 6 отрезков".
  int left = 0;
  for (std::size_t i = told; i < runs.size(); ++i) left += runs[i].length;
  if (left > 0) text += "; и ещё " + countWord(left, "отрезок", "отрезка", "отрезков");
  return text;
}

}  // namespace

std::string runsWords(const std::vector<SegmentRun>& runs, std::size_t maxRuns) {
  return lang::utf8ToCp1251(runsUtf8(runs, maxRuns));
}

std::string drawingWords(const field::Drawing& drawing) {
  if (drawing.empty()) return lang::utf8ToCp1251("Ничего не нарисовано.");
  std::string words = runsUtf8(runsInOrder(drawing.inDrawingOrder()), kMaxToldRuns);
  // Every told drawing begins with a line; the sentence begins with a capital.
  const std::string line = "линия";
  // The whole word is replaced because a Cyrillic letter takes two bytes in UTF-8 and cannot be
  // capitalised as a single char.
  if (words.starts_with(line)) words.replace(0, line.size(), "Линия");
  const std::string count = countWord(drawing.size(), "отрезок", "отрезка", "отрезков");
  // The verb agrees with the form countWord chose: 1 and 21 take "Нарисован", 2 and 11 take
  // "Нарисовано".
  const bool one = count.ends_with(" отрезок");
  return lang::utf8ToCp1251((one ? "Нарисован " : "Нарисовано ") + count + ". " + words + ".");
}

}  // namespace check
