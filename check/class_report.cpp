/*
 * Builds the teacher's page as strings of HTML, one table row for each checked file. A row joins
 * the verdict, the drawing compared with the reference, and the program with its faulty line
 * marked; add puts it in the spool of its verdict and counts it. writeTo prints the counts above
 * the table and only then copies the spools in, so the calls to add have to come before it. Task
 * texts, program lines and messages arrive in Windows-1251 and pass through htmlText, while names
 * and the date are UTF-8 already and are only escaped. Grid coordinates keep y upwards until they
 * are written into SVG, where each y is negated.
 */
#include "check/class_report.h"

#include <algorithm>
#include <string_view>

#include "files/io_error.h"
#include "files/xml_text.h"
#include "lang/cp1251.h"
#include "lang/entry_lines.h"

namespace check {
namespace {

using check::Verdict;
using field::UnitSegment;

constexpr int kMarginCells = 1;
// Both colours are repeated in kStyle's legend rules; change them together, or the legend no
// longer matches the strokes.
constexpr const char* kMissingColour = "#1f5fff";
constexpr const char* kExtraColour = "#e0201a";
// Around the line at fault, this many lines either side are shown in a long program.
constexpr std::size_t kLinesAroundFault = 20;
// A line of the program is shown up to this many characters.
constexpr std::size_t kMaxShownLineBytes = 200;

// A pupil's text on the page. The one invisible character Windows-1251 has, the soft hyphen,
// is written out as names write it (\u00AD): unseen, it would make two lines look alike.
std::string htmlText(const std::string& cp1251) {
  // The order matters: the soft hyphen is one byte only while the text is Windows-1251, its
  // replacement is plain ASCII that the conversion keeps, and escaping comes last so that it sees
  // the final text.
  std::string shown;
  shown.reserve(cp1251.size());
  for (const char c : cp1251) {
    // Where char is signed this byte is negative and would never equal 0xAD without the cast.
    if (static_cast<unsigned char>(c) == 0xAD) {
      shown += "\\u00AD";
    } else {
      shown += c;
    }
  }
  return files::escapeXmlText(lang::cp1251ToUtf8(shown));
}

// These are the row classes that kStyle's tr selectors name, so a renamed one loses its colour.
// The return after the switch is reached only by a value outside the enumerators.
const char* verdictClass(Verdict v) {
  switch (v) {
    case Verdict::kSolved: return "solved";
    case Verdict::kWrong: return "wrong";
    case Verdict::kUnchecked: return "unchecked";
    case Verdict::kError: return "error";
    case Verdict::kUnreadable: return "unreadable";
  }
  return "";
}

// SVG's y grows downwards, the grid's upwards.
void addSegment(std::string& d, const UnitSegment& s) {
  // Each segment starts with its own M, so segments in any order, touching or not, can share one
  // path. From (2,3) to (3,3) it appends "M2 -3L3 -3".
  d += 'M' + std::to_string(s.x1) + ' ' + std::to_string(-s.y1) + 'L' + std::to_string(s.x2) + ' ' +
       std::to_string(-s.y2);
}

// With no segments there is no element at all. The arguments go in unescaped, so they have to be
// plain path data, colours and class names.
std::string path(const std::string& d, const char* colour, const char* cls) {
  if (d.empty()) return {};
  return std::string("<path class=\"") + cls + "\" stroke=\"" + colour + "\" d=\"" + d + "\"/>";
}

// The frame already includes the margin: a drawing 58 cells wide makes a frame of 60 and still
// gets its grid, one of 59 does not.
std::string gridPath(const Frame& f) {
  // Cells too small to tell apart get no grid: it would only grey the picture.
  if (f.right - f.left > 60 || f.top - f.bottom > 50) return {};
  std::string d;
  for (int x = f.left; x <= f.right; ++x) {
    d += 'M' + std::to_string(x) + ' ' + std::to_string(-f.top) + 'V' + std::to_string(-f.bottom);
  }
  for (int y = f.bottom; y <= f.top; ++y) {
    d += 'M' + std::to_string(f.left) + ' ' + std::to_string(-y) + 'H' + std::to_string(f.right);
  }
  return path(d, "#d0d0d0", "grid");
}

// The viewBox starts at the top left corner, which is -top once y is flipped: a frame with left
// -1, bottom -1, right 4, top 3 gives "-1 -3 5 4". The grid is written before the content because
// SVG paints in order and the drawing must lie over it.
std::string svg(const Frame& f, const std::string& content, const char* cls) {
  return std::string("<svg class=\"thumb ") + cls + "\" xmlns=\"http://www.w3.org/2000/svg\"" +
         " width=\"200\" height=\"160\" viewBox=\"" + std::to_string(f.left) + ' ' +
         std::to_string(-f.top) + ' ' + std::to_string(f.right - f.left) + ' ' +
         std::to_string(f.top - f.bottom) + "\">" + gridPath(f) + content + "</svg>";
}

std::string tooBigToDraw(int segments) {
  return "<p class=\"big\">Рисунок слишком велик, чтобы его показать: " + std::to_string(segments) +
         " отрезков.</p>";
}

std::string pupilDrawing(const check::CheckOutcome& o, const field::Drawing* expected) {
  // Missing segments are drawn too, so they count towards the limit: 1200 drawn and 900 missing
  // make 2100, over 2000, and no picture is made.
  const std::size_t segments = o.drawing.inDrawingOrder().size() + o.diff.missing.size();
  if (segments > static_cast<std::size_t>(kMaxDrawnSegments)) return tooBigToDraw(o.drawing.size());
  std::string right, extra, missing;
  for (const UnitSegment& s : o.drawing.inDrawingOrder()) {
    // The binary search relies on diff.extra being sorted, as DrawingDiff promises; unsorted,
    // extra segments could come out black.
    const bool isExtra = std::binary_search(o.diff.extra.begin(), o.diff.extra.end(), s);
    addSegment(isExtra ? extra : right, s);
  }
  for (const UnitSegment& s : o.diff.missing) addSegment(missing, s);
  // The frame takes in the reference as well, or missing segments outside the pupil's own drawing
  // would be cut off. A null reference leaves just the pupil's box.
  return svg(frameOf(o.drawing, expected),
             path(right, "#000000", "drawn") + path(missing, kMissingColour, "missing") +
                 path(extra, kExtraColour, "extra"),
             "pupil");
}

std::string verdictCell(const CheckedFile& file, bool showTask) {
  const check::CheckOutcome& o = file.outcome;
  // The same words as the gradebook's, and for a wrong drawing the counts with them.
  std::string text = verdictText(o);
  if (o.verdict == Verdict::kWrong) {
    text += ": не хватает " + std::to_string(o.diff.missing.size()) + ", лишних " +
            std::to_string(o.diff.extra.size());
  }
  std::string cell = "<div class=\"outcome\">" + text + "</div>";
  // Task 0 means that no task could be told for the file, so no number is shown.
  if (showTask && file.task != 0)
    cell += "<div class=\"cell\">задача №" + std::to_string(file.task) + "</div>";
  // The message may quote the pupil's program, so it is converted and escaped; the verdict's own
  // words are UTF-8 and go in as they are.
  if (!o.message.empty()) cell += "<div class=\"reason\">" + htmlText(o.message) + "</div>";
  if (o.cellSize != 0)
    cell += "<div class=\"cell\">клетка " + std::to_string(o.cellSize) + "</div>";
  return cell;
}

// The editor line the entry at fault comes from.
std::optional<std::size_t> faultLine(const check::CheckOutcome& o) {
  if (!o.faultEntry) return std::nullopt;
  std::size_t entry = 0;
  for (std::size_t i = 0; i < o.lines.size(); ++i) {
    if (!lang::makesEntry(o.lines[i])) continue;
    if (entry++ == *o.faultEntry) return i;
  }
  // A fault entry beyond the last one marks no line.
  return std::nullopt;
}

bool shown(std::size_t line, std::optional<std::size_t> fault, std::size_t count) {
  if (count <= kMaxShownProgramLines) return true;
  if (line < kMaxShownProgramLines / 2) return true;
  // Adding to line instead of subtracting from the fault keeps the unsigned values from wrapping
  // when the fault is among the first 20 lines.
  return fault && line + kLinesAroundFault >= *fault && line <= *fault + kLinesAroundFault;
}

// The program as the pupil sees it: each line that makes an entry with the entry's number, the
// line at fault marked and followed by its message.
std::string programListing(const check::CheckOutcome& o) {
  if (o.lines.empty()) return {};
  const std::optional<std::size_t> fault = faultLine(o);
  std::string out = "<ol class=\"program\">";
  std::size_t entry = 0;
  bool skipping = false;
  for (std::size_t i = 0; i < o.lines.size(); ++i) {
    const std::string& line = o.lines[i];
    const bool makesEntry = lang::makesEntry(line);
    // Hidden lines are counted too, so the numbers after a gap are still the program's own. They
    // start at 1, while faultEntry starts at 0.
    if (makesEntry) ++entry;
    if (!shown(i, fault, o.lines.size())) {
      // One ellipsis stands for a whole run of hidden lines; the flag is cleared at the next shown
      // line, so a second gap gets its own.
      if (!skipping) out += "<li class=\"skipped\">…</li>";
      skipping = true;
      continue;
    }
    skipping = false;
    const bool atFault = fault && *fault == i;
    // The line is cut while still in Windows-1251, where a byte is a character, and before
    // escaping, so the cut can split neither a UTF-8 character nor an entity.
    out += std::string("<li") + (atFault ? " class=\"fault\"" : "") + "><span class=\"entry\">" +
           (makesEntry ? std::to_string(entry) : std::string()) + "</span><code>" +
           htmlText(line.substr(0, kMaxShownLineBytes)) +
           (line.size() > kMaxShownLineBytes ? "…" : "") + "</code>";
    if (atFault) out += "<div class=\"message\">" + htmlText(o.message) + "</div>";
    out += "</li>";
  }
  return out + "</ol>";
}

// The four cells follow the order of the header that writeTo prints and of the column widths in
// kStyle's print rules. A solved file has its program left out, and an unreadable one gets a dash
// for its drawing.
std::string row(const CheckedFile& file, const field::Drawing* expected, bool showTask) {
  const check::CheckOutcome& o = file.outcome;
  const bool solved = o.verdict == Verdict::kSolved;
  const std::string drawing = o.verdict == Verdict::kUnreadable
                                  ? std::string("<span class=\"none\">—</span>")
                                  : pupilDrawing(o, expected);
  return std::string("<tr class=\"") + verdictClass(o.verdict) + "\"><td class=\"name\">" +
         files::escapeXmlText(file.name) + "</td><td class=\"verdict\">" +
         verdictCell(file, showTask) + "</td><td class=\"drawing\">" + drawing +
         "</td><td class=\"listing\">" + (solved ? std::string() : programListing(o)) +
         "</td></tr>\n";
}

std::string referenceFigure(const ClassReportPage::Reference& reference, bool showTask) {
  // The pointer is followed unchecked, so a Reference must have its drawing set before it reaches
  // writeTo, and the drawing must live until that call returns.
  const field::Drawing& drawing = *reference.drawing;
  std::string picture;
  if (drawing.size() > kMaxDrawnSegments) {
    picture = tooBigToDraw(drawing.size());
  } else {
    std::string d;
    for (const UnitSegment& s : drawing.inDrawingOrder()) addSegment(d, s);
    picture = svg(frameOf(drawing, nullptr), path(d, "#000000", "drawn"), "reference");
  }
  return "<figure class=\"reference\">" + picture + "<figcaption>" +
         (showTask ? "Задача №" + std::to_string(reference.task) + ": образец" : "Образец") +
         " при клетке " + std::to_string(reference.cellSize) + "</figcaption></figure>";
}

std::string referenceFigures(const std::vector<ClassReportPage::Reference>& references,
                             bool showTask) {
  std::string out = "<div class=\"references\">";
  for (const auto& reference : references) out += referenceFigure(reference, showTask);
  return out + "</div>\n";
}

// The selectors name the classes written by the functions above. In print the third column has to
// hold the smaller picture: 150px, its 2px of border and 16px of cell padding make 168.
constexpr const char* kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#111}"
    "h1{margin:0 0 .3em}"
    ".task{font-size:1.1em;max-width:50em}"
    ".date{color:#444}"
    ".summary{font-size:1.4em;font-weight:bold;margin:.4em 0}"
    ".references{display:flex;flex-wrap:wrap;gap:1em}"
    ".references figure{margin:0}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{border:1px solid #bbb;padding:4px 8px;text-align:left;vertical-align:top}"
    // A name wraps between its words; only a single word wider than the column is broken.
    "td.name{font-weight:bold;max-width:14em;overflow-wrap:break-word;word-break:normal;"
    "hyphens:none}"
    ".thumb{display:block;background:#fff;border:1px solid #888}"
    ".thumb path{fill:none;stroke-linecap:round;vector-effect:non-scaling-stroke;stroke-width:2.5}"
    ".thumb path.grid{stroke-width:0.5}"
    ".thumb path.missing{stroke-dasharray:4 3}"
    ".reason{color:#a00;overflow-wrap:anywhere}"
    ".cell{color:#444}"
    "tr.solved .outcome{color:#0a7a0a;font-weight:bold}"
    "tr.wrong .outcome,tr.error .outcome,tr.unreadable .outcome,tr.unchecked .outcome"
    "{color:#a00;font-weight:bold}"
    "ol.program{list-style:none;margin:0;padding:0;font-family:monospace;font-size:.9em}"
    "ol.program li{white-space:pre-wrap;overflow-wrap:anywhere}"
    "ol.program .entry{display:inline-block;min-width:2.5em;color:#666;text-align:right;"
    "margin-right:.6em}"
    "ol.program li.fault{background:#ffe0e0;outline:1px solid #d00}"
    "ol.program .message{color:#a00;font-family:sans-serif;margin-left:3.1em}"
    ".legend .missing{color:#1f5fff;font-weight:bold}"
    ".legend .extra{color:#e0201a;font-weight:bold}"
    "@page{size:A4;margin:12mm}"
    "@media print{body{margin:0;font-size:10pt}thead{display:table-header-group}"
    "tr{break-inside:avoid;page-break-inside:avoid}.thumb{width:150px;height:120px}"
    // The page's width is fixed: the columns share it as set here, not as their longest text
    // would have it, so a long reason wraps inside its cell instead of pushing the table out.
    "table{table-layout:fixed}th:nth-child(1){width:17%}th:nth-child(2){width:24%}"
    "th:nth-child(3){width:168px}td{overflow-wrap:anywhere}td.name{overflow-wrap:break-word}}";

}  // namespace

Frame frameOf(const field::Drawing& a, const field::Drawing* b) {
  bool any = false;
  Frame f{0, 0, 0, 0};
  for (const field::Drawing* d : {&a, b}) {
    if (!d) continue;
    for (const UnitSegment& s : d->inDrawingOrder()) {
      // The first segment found in either drawing sets the box, so the origin is not drawn into
      // it: a drawing far from the start point still fills its picture.
      if (!any) f = {s.x1, s.y1, s.x1, s.y1};
      any = true;
      f.left = std::min({f.left, s.x1, s.x2});
      f.right = std::max({f.right, s.x1, s.x2});
      f.bottom = std::min({f.bottom, s.y1, s.y2});
      f.top = std::max({f.top, s.y1, s.y2});
    }
  }
  // The margin also keeps the box from having no height or width. A single segment from (2,3) to
  // (3,3) gives left 1, bottom 2, right 4, top 4, and two empty drawings give a box of 2 by 2
  // around the origin.
  return {f.left - kMarginCells, f.bottom - kMarginCells, f.right + kMarginCells,
          f.top + kMarginCells};
}

ClassReportPage::ClassReportPage(std::string date, std::filesystem::path spoolFolder,
                                 bool manyTasks)
    : date_(std::move(date)), manyTasks_(manyTasks), spoolFolder_(std::move(spoolFolder)) {}

void ClassReportPage::addTask(std::uint16_t task, const std::string& text) {
  // The first text told for a number stays. The map is ordered, so the heading lists the tasks by
  // number, whatever order they were told in.
  tasks_.try_emplace(task, text);
}

void ClassReportPage::add(const CheckedFile& file, const field::Drawing* expected) {
  // The verdict's value indexes both counts_ and rows_, so the enumerators must run from 0 and
  // stay below kVerdictCount. Their order is also the order of the groups on the page.
  const auto group = static_cast<std::size_t>(file.outcome.verdict);
  auto& spool = rows_[group];
  // A spool is made at the first row of its verdict; a verdict nobody got keeps a null pointer,
  // which writeTo skips.
  if (!spool) spool = std::make_unique<Spool>(spoolFolder_);
  spool->write(row(file, expected, manyTasks_));
  // Counted only after the write, so a row that throws is not in the totals.
  ++counts_[group];
}

void ClassReportPage::writeTo(ReplacingFile& out, const std::vector<Reference>& references) {
  const auto n = [&](Verdict v) { return std::to_string(counts_[static_cast<std::size_t>(v)]); };
  int total = 0;
  for (const int c : counts_) total += c;
  // One task: its number and text as the heading. Each file's own: every task named, with its
  // text under its number.
  std::string numbers, texts;
  // Tasks 3 and 7 give "№3, №7". The plural and the numbers before the texts depend on how many
  // tasks were told, while naming the task in rows and figures depends on manyTasks_; a page made
  // for many tasks that met just one has a singular heading and still numbers its rows.
  for (const auto& [task, text] : tasks_) {
    numbers += (numbers.empty() ? "№" : ", №") + std::to_string(task);
    texts += "<p class=\"task\">" +
             (tasks_.size() > 1 ? "<b>№" + std::to_string(task) + ".</b> " : std::string()) +
             htmlText(text) + "</p>\n";
  }
  const std::string title = tasks_.empty()      ? std::string("Проверка работ")
                            : tasks_.size() > 1 ? "Задачи " + numbers
                                                : "Задача " + numbers;
  out.write(
      std::string(
          "<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">\n<title>Проверка: ") +
      (tasks_.size() > 1 ? "задачи " : "задача ") + numbers + "</title>\n<style>" + kStyle +
      "</style></head><body>\n<h1>" + title + "</h1>\n" + texts + "<p class=\"date\">Проверено " +
      files::escapeXmlText(date_) + "</p>\n<p class=\"summary\">Решено: " + n(Verdict::kSolved) +
      " из " + std::to_string(total) +
      "</p>\n<p class=\"counts\">Не решено: " + n(Verdict::kWrong) +
      ". С ошибкой: " + n(Verdict::kError) + ". Не проверено: " + n(Verdict::kUnchecked) +
      ". Файл не прочитан: " + n(Verdict::kUnreadable) + ".</p>\n" +
      referenceFigures(references, manyTasks_) +
      "<p class=\"legend\">На рисунке ученика <span class=\"missing\">синим пунктиром</span> "
      "показаны отрезки, которых не хватает, <span class=\"extra\">красным</span> — лишние.</p>\n"
      "<table>\n<thead><tr><th>Ученик</th><th>Итог</th><th>Рисунок</th><th>Программа</th>"
      "</tr></thead>\n<tbody>\n");
  // The rows come out by verdict and, within one, in the order they were added.
  for (const auto& spool : rows_) {
    if (spool) spool->copyTo(out);
  }
  out.write("</tbody></table>\n</body></html>\n");
}

}  // namespace check
