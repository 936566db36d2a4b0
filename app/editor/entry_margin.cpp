/*
 * Draws entry numbers in a strip beside the editor's text. The editor's updateRequest signal
 * drives follow, which scrolls or invalidates the strip; a paint then asks numbersInView about the
 * exposed band, which matches the editor's visible lines against its entry map. Nothing is cached
 * here, so the editor has to update that map before it asks for a repaint.
 */
#include "app/editor/entry_margin.h"

#include <QPaintEvent>
#include <QPainter>

#include "app/editor/program_editor.h"

namespace app {
namespace {

const QColor kMarginColour(240, 240, 240);
const QColor kNumberColour(110, 110, 110);
constexpr int kPadding = 3;

}  // namespace

EntryMargin::EntryMargin(ProgramEditor& editor) : QWidget(&editor), editor_(editor) {
  setObjectName(QStringLiteral("entryMargin"));
}

int EntryMargin::widthFor(std::size_t entryCount) const {
  int digits = 2;
  // 99 entries keep the two digits, 100 needs three and 1000 four.
  for (std::size_t n = 100; n <= entryCount; n *= 10) ++digits;
  return 2 * kPadding + digits * editor_.fontMetrics().horizontalAdvance(QLatin1Char('9'));
}

void EntryMargin::follow(const QRect& rect, int dy) {
  if (dy != 0) {
    scroll(0, dy);
  } else {
    update(0, rect.y(), width(), rect.height());
  }
}

std::vector<EntryMargin::Number> EntryMargin::numbersInView(int fromY, int toY) const {
  std::vector<Number> out;
  const auto lines = editor_.visibleLines(fromY, toY);
  if (lines.empty()) return out;
  const lang::EntryLines& entries = editor_.entryLines();
  // One count up to the first line in view; from there each entry line adds one.
  std::size_t entry = entries.entriesBefore(static_cast<std::size_t>(lines.front().line));
  for (const auto& line : lines) {
    if (!entries.makesEntry(static_cast<std::size_t>(line.line))) continue;
    // With two entries above the view, the first entry line in it shows 3, one more than
    // entryOfEditorLine gives for that line.
    out.push_back({line.line, line.top, line.height, ++entry});
  }
  return out;
}

void EntryMargin::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), kMarginColour);
  painter.setFont(editor_.font());
  painter.setPen(kNumberColour);
  for (const Number& n : numbersInView(event->rect().top(), event->rect().bottom())) {
    painter.drawText(0, n.top, width() - kPadding, n.height, Qt::AlignRight | Qt::AlignTop,
                     QString::number(n.number));
  }
}

}  // namespace app
