/*
 * Ties a recorded run's drawing to the program text, in both directions. The press and the cursor
 * line share one Highlights value on the overlay, so each method carries over the part the other
 * has set. The drawings found by the last press stay in pressed_, which lets a repeated press step
 * to an earlier one.
 */
#include "app/fieldview/field_explanation.h"

#include <QStringList>
#include <QTextBlock>
#include <QToolTip>

#include "app/editor/program_editor.h"
#include "app/fieldview/executor_report.h"
#include "app/fieldview/field_view.h"

namespace app {

void FieldExplanation::pressAt(QPoint fieldPixel, const interp::Trace& trace,
                               std::uint32_t position) {
  std::vector<interp::TracedSegment> found = trace.segmentsAt(fieldPixel, position);
  if (found.empty()) {
    clear();
    return;
  }
  // A further press on the same segment goes one drawing further back.
  const bool same = !pressed_.empty() && pressed_.size() == found.size() &&
                    pressed_.front().line == found.front().line;
  // With three drawings of one segment, repeated presses show index 0, 1, 2 and then 0 again. The
  // old pressed_ is needed for this, so it is replaced only afterwards.
  pressedIndex_ = same ? (pressedIndex_ + 1) % found.size() : 0;
  pressed_ = std::move(found);
  const interp::TracedSegment& s = pressed_[pressedIndex_];
  editor_.setExplainedLine(editor_.editorLineOfEntry(s.entry));
  Highlights lit = overlay_.highlights();
  lit.clicked = QLine(s.from, s.to);
  overlay_.showHighlights(lit);
  QStringList tip{QStringLiteral("строка %1").arg(s.entry + 1)};
  tip += enclosingWords(trace.enclosing(s.line));
  if (pressed_.size() > 1) {
    tip += QStringLiteral("нарисован %1, это %2-й с конца; щёлкните ещё раз — предыдущий")
               .arg(countWord(static_cast<std::int64_t>(pressed_.size()), QStringLiteral("раз"),
                              QStringLiteral("раза"), QStringLiteral("раз")))
               .arg(pressedIndex_ + 1);
  }
  tip_ = tip.join(QLatin1Char('\n'));
  const QPoint at = overlay_.toWidget(QRect(fieldPixel, QSize(1, 1))).center();
  QToolTip::showText(field_.mapToGlobal(at), tip_, &field_);
}

// Without a trace or an entry, lit still goes to the overlay, so the previous line's glow
// disappears while the clicked segment stays.
void FieldExplanation::lightCursorLine(const interp::Trace* trace, std::uint32_t position) {
  Highlights lit;
  lit.clicked = overlay_.highlights().clicked;
  if (trace != nullptr) {
    if (const auto entry = editor_.entryOfEditorLine(editor_.textCursor().blockNumber())) {
      lit.lineSegments = trace->linesOfEntry(*entry, position);
    }
  }
  overlay_.showHighlights(std::move(lit));
}

void FieldExplanation::clearHighlights() {
  overlay_.showHighlights({});
  // An empty list keeps the next press from counting as a repeat.
  pressed_.clear();
}

void FieldExplanation::clear() {
  clearHighlights();
  editor_.setExplainedLine(std::nullopt);
  tip_.clear();
  QToolTip::hideText();
}

}  // namespace app
