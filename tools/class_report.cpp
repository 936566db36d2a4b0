/*
 * Turns the results of a class check into one HTML page held in a string: a summary, a legend and
 * a table with one row per checked file. classReportHtml sorts the files and calls row for each;
 * row picks one frame for the pupil's drawing and the reference, so both thumbnails share scale
 * and position. The task's text and the check's messages come in Windows-1251 and go through
 * html(), while file names are only escaped. Grid coordinates have y upwards and are negated
 * wherever they are written into SVG.
 */
#include "tools/class_report.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "files/xml_text.h"
#include "lang/cp1251.h"

namespace tools {
namespace {

using check::Verdict;
using field::UnitSegment;

// Empty cells kept on each side of the drawings. Without them a frame around no segments, or
// around one straight line, would have no width or no height.
constexpr int kMarginCells = 1;
// kStyle spells the same two colours out again for the legend, so a change here needs one there.
constexpr const char* kMissingColour = "#1f5fff";
constexpr const char* kExtraColour = "#e0201a";

// For Windows-1251 text only: text already in UTF-8 would be converted a second time and garbled.
std::string html(const std::string& cp1251) {
  return files::escapeXmlText(lang::cp1251ToUtf8(cp1251));
}

// SVG's y grows downwards, the grid's upwards.
void addSegment(std::string& d, const UnitSegment& s) {
  // Each segment starts with its own M, so neighbours need not touch: (0,0)-(0,1) becomes "M0 0L0
  // -1".
  d += 'M' + std::to_string(s.x1) + ' ' + std::to_string(-s.y1) + 'L' + std::to_string(s.x2) + ' ' +
       std::to_string(-s.y2);
}

std::string path(const std::string& d, const char* colour, const char* cls) {
  // A kind of segment that does not occur leaves no element in the markup.
  if (d.empty()) return {};
  return std::string("<path class=\"") + cls + "\" stroke=\"" + colour + "\" d=\"" + d + "\"/>";
}

std::string gridPath(const Frame& f) {
  std::string d;
  // Both ends are included, so a frame 3 cells wide gets 4 vertical lines.
  for (int x = f.left; x <= f.right; ++x) {
    d += 'M' + std::to_string(x) + ' ' + std::to_string(-f.top) + 'V' + std::to_string(-f.bottom);
  }
  for (int y = f.bottom; y <= f.top; ++y) {
    d += 'M' + std::to_string(f.left) + ' ' + std::to_string(-y) + 'H' + std::to_string(f.right);
  }
  return path(d, "#d0d0d0", "grid");
}

std::string svg(const Frame& f, const std::string& content, const char* cls) {
  const int w = f.right - f.left;
  const int h = f.top - f.bottom;
  // The viewBox starts at the top left corner, which after the flip is (left, -top): a frame with
  // left -1, bottom -1, right 2, top 1 gives "-1 -1 3 2". A frame of other proportions than 160 by
  // 128 is scaled evenly and centred, as SVG does by default.
  return std::string("<svg class=\"thumb ") + cls + "\" xmlns=\"http://www.w3.org/2000/svg\"" +
         " width=\"160\" height=\"128\" viewBox=\"" + std::to_string(f.left) + ' ' +
         std::to_string(-f.top) + ' ' + std::to_string(w) + ' ' + std::to_string(h) + "\">" +
         gridPath(f) + content + "</svg>";
}

std::string pupilSvg(const check::CheckOutcome& o, const Frame& f) {
  std::string right, extra, missing;
  for (const UnitSegment& s : o.drawing.inDrawingOrder()) {
    // binary_search needs diff.extra sorted by the segments' own order; otherwise extra segments
    // could be painted as right ones.
    const bool isExtra = std::binary_search(o.diff.extra.begin(), o.diff.extra.end(), s);
    addSegment(isExtra ? extra : right, s);
  }
  // These come from the diff, since the pupil's drawing does not contain them.
  for (const UnitSegment& s : o.diff.missing) addSegment(missing, s);
  return svg(f,
             path(right, "#000000", "drawn") + path(missing, kMissingColour, "missing") +
                 path(extra, kExtraColour, "extra"),
             "pupil");
}

std::string referenceSvg(const field::Drawing& reference, const Frame& f) {
  std::string d;
  for (const UnitSegment& s : reference.inDrawingOrder()) addSegment(d, s);
  return svg(f, path(d, "#000000", "drawn"), "reference");
}

std::string verdictCell(const check::CheckOutcome& o) {
  switch (o.verdict) {
    case Verdict::kSolved: return "решена";
    case Verdict::kWrong:
      return "не решена: не хватает " + std::to_string(o.diff.missing.size()) + ", лишних " +
             std::to_string(o.diff.extra.size());
    case Verdict::kError: return "ошибка: " + html(o.message);
    case Verdict::kUnreadable: return "файл не прочитан: " + html(o.message);
  }
  return {};
}

const char* verdictClass(Verdict v) {
  switch (v) {
    case Verdict::kSolved: return "solved";
    case Verdict::kWrong: return "wrong";
    case Verdict::kError: return "error";
    case Verdict::kUnreadable: return "unreadable";
  }
  return "";
}

std::string row(const CheckedFile& file, const field::Drawing& reference) {
  const check::CheckOutcome& o = file.outcome;
  const Frame frame = frameOf(o.drawing, reference);
  // An unreadable file gets a dash; a program that ended in an error still has its outcome's
  // drawing shown.
  std::string pupil = o.verdict == Verdict::kUnreadable
                          ? std::string("<span class=\"none\">—</span>")
                          : pupilSvg(o, frame);
  return std::string("<tr class=\"") + verdictClass(o.verdict) + "\"><td class=\"file\">" +
         files::escapeXmlText(file.name) + "</td><td class=\"verdict\">" + verdictCell(o) +
         "</td><td>" + pupil + "</td><td>" + referenceSvg(reference, frame) + "</td></tr>\n";
}

std::string summary(const ClassReport& report) {
  // Indexed by the verdict's numeric value, so the enumerators must stay within 0 to 3; a new one
  // needs a larger array and its own place in the text below.
  int counts[4] = {0, 0, 0, 0};
  for (const CheckedFile& f : report.files) ++counts[static_cast<int>(f.outcome.verdict)];
  const auto n = [&](Verdict v) { return std::to_string(counts[static_cast<int>(v)]); };
  return "<p class=\"summary\">Решено: " + n(Verdict::kSolved) + " из " +
         std::to_string(report.files.size()) +
         "</p>\n<p class=\"counts\">Не решено: " + n(Verdict::kWrong) +
         ". С ошибкой: " + n(Verdict::kError) + ". Файл не прочитан: " + n(Verdict::kUnreadable) +
         ".</p>\n";
}

// Path coordinates are in cells, so without non-scaling-stroke a width of 2.5 would cover two and
// a half cells.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#111}"
    "table{border-collapse:collapse}"
    "th,td{border:1px solid #bbb;padding:4px 8px;text-align:left;vertical-align:middle}"
    ".summary{font-size:1.4em;font-weight:bold}"
    ".thumb{display:block;background:#fff;border:1px solid #888}"
    ".thumb path{fill:none;stroke-linecap:round;vector-effect:non-scaling-stroke;stroke-width:2.5}"
    ".thumb path.grid{stroke-width:0.5}"
    ".thumb path.missing{stroke-dasharray:4 3}"
    "tr.solved .verdict{color:#0a7a0a;font-weight:bold}"
    "tr.error .verdict,tr.unreadable .verdict{color:#a00}"
    ".legend .missing{color:#1f5fff;font-weight:bold}"
    ".legend .extra{color:#e0201a;font-weight:bold}";

}  // namespace

Frame frameOf(const field::Drawing& a, const field::Drawing& b) {
  bool any = false;
  Frame f{0, 0, 0, 0};
  for (const field::Drawing* d : {&a, &b}) {
    for (const UnitSegment& s : d->inDrawingOrder()) {
      // The first segment replaces the zero frame, so the origin does not stretch the box of a
      // drawing far from it. A single segment (5,5)-(6,5) gives left 4, bottom 4, right 7, top 6;
      // no segments at all give -1, -1, 1, 1.
      if (!any) f = {s.x1, s.y1, s.x1, s.y1};
      any = true;
      f.left = std::min({f.left, s.x1, s.x2});
      f.right = std::max({f.right, s.x1, s.x2});
      f.bottom = std::min({f.bottom, s.y1, s.y2});
      f.top = std::max({f.top, s.y1, s.y2});
    }
  }
  return {f.left - kMarginCells, f.bottom - kMarginCells, f.right + kMarginCells,
          f.top + kMarginCells};
}

std::string classReportHtml(const ClassReport& report) {
  // Pointers into report.files: sorting them leaves the report's order alone and copies no
  // drawings.
  std::vector<const CheckedFile*> rows;
  rows.reserve(report.files.size());
  for (const CheckedFile& f : report.files) rows.push_back(&f);
  // By the file's own name, then by the whole path for files of the same name.
  std::stable_sort(rows.begin(), rows.end(), [](const CheckedFile* a, const CheckedFile* b) {
    const std::string na = std::filesystem::path(a->name).filename().string();
    const std::string nb = std::filesystem::path(b->name).filename().string();
    // So b/01.zlt comes before a/02.zlt, and of two files named 01.zlt the one in a/ comes first.
    return na != nb ? na < nb : a->name < b->name;
  });
  const std::string task = std::to_string(report.task);
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">\n<title>Проверка: "
      "задача №" +
      task + "</title>\n<style>" + kStyle + "</style></head><body>\n<h1>Задача №" + task +
      "</h1>\n<p class=\"task\">" + html(report.taskText) + "</p>\n" + summary(report) +
      "<p class=\"legend\">На рисунке ученика <span class=\"missing\">синим пунктиром</span> "
      "показаны отрезки, которых не хватает, <span class=\"extra\">красным</span> — лишние.</p>\n"
      "<table>\n<thead><tr><th>Файл</th><th>Итог</th><th>Рисунок ученика</th><th>Образец</th>"
      "</tr></thead>\n<tbody>\n";
  // The frame depends on the pupil's drawing too, so the reference is drawn anew in each row.
  for (const CheckedFile* f : rows) out += row(*f, report.reference);
  out += "</tbody></table>\n</body></html>\n";
  return out;
}

}  // namespace tools
