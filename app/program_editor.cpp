#include "app/program_editor.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include "app/entry_margin.h"
#include "app/program_highlighter.h"
#include "app/typing_check.h"
#include "files/qt_text.h"

namespace app {
namespace {

const QColor kFaultColour(255, 205, 205);
const QColor kRunningColour(255, 240, 160);
const QColor kUnderlineColour(220, 0, 0);

// Text as the program will read and save it: a soft line break is a real one, and a character
// with no Windows-1251 form is the "?" it would become anyway.
QString asSaved(QString text) {
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return files::toQString(files::toCoreText(text));
}

bool isLineBreakKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QTextEdit::ExtraSelection wholeLine(const QTextCursor& at, const QColor& colour) {
  QTextEdit::ExtraSelection mark;
  mark.cursor = QTextCursor(at.block());
  mark.format.setBackground(colour);
  mark.format.setProperty(QTextFormat::FullWidthSelection, true);
  return mark;
}

}  // namespace

ProgramEditor::ProgramEditor(QWidget* parent)
    : QPlainTextEdit(parent),
      margin_(new EntryMargin(*this)),
      highlighter_(new ProgramHighlighter(document())),
      typingCheck_(new TypingCheck(*this)) {
  // Tab moves on to the next control, as everywhere in the window: a tab character in a line
  // would fail it while looking like spaces.
  setTabChangesFocus(true);
  QTextDocument* doc = document();
  connect(doc, &QTextDocument::contentsChange, this, &ProgramEditor::followChange);
  connect(doc, &QTextDocument::contentsChanged, this, [this] {
    // Only the program writes into a read-only editor: the recording of manual mode.
    if (changedWhileReadOnly_) showLastLines();
    changedWhileReadOnly_ = false;
  });
  connect(this, &QPlainTextEdit::updateRequest, margin_, &EntryMargin::follow);
  rebuildEntries();
  updateMarginWidth();
}

// The document outlives this class's part of the editor: it must call nothing here any more.
ProgramEditor::~ProgramEditor() { disconnect(document(), nullptr, this, nullptr); }

std::optional<int> ProgramEditor::editorLineOfEntry(std::uint16_t entry) const {
  const auto line = entries_.editorLineOf(entry);
  if (!line) return std::nullopt;
  return static_cast<int>(*line);
}

void ProgramEditor::rebuildEntries() {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(document()->blockCount()));
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    lines.push_back(files::toCoreText(b.text()));
  }
  entries_ = lang::EntryLines(lines);
}

// Brings the entry map up to date with one change of the document and drops the fault mark
// when its line was edited. The changed lines are those from the one holding position to the
// one holding the end of the added text; the block counts before and after tell how many
// lines they replace.
void ProgramEditor::followChange(int position, int removed, int added) {
  QTextDocument* doc = document();
  // A new text (loaded, reset, all replaced): the old message names none of its lines.
  const int oldLength = doc->characterCount() - added + removed;
  if (position == 0 && removed >= oldLength - 1) fault_.reset();
  const auto lineAt = [doc](int at) {
    const QTextBlock block = doc->findBlock(at);
    return block.isValid() ? block.blockNumber() : doc->blockCount() - 1;
  };
  const int first = lineAt(position);
  const int last = lineAt(position + added);
  const int oldCount = static_cast<int>(entries_.lineCount());
  const int replaced = (last - first + 1) - (doc->blockCount() - oldCount);
  if (replaced < 0 || first + replaced > oldCount) {
    rebuildEntries();
  } else {
    std::vector<bool> flags;
    flags.reserve(static_cast<std::size_t>(last - first + 1));
    for (QTextBlock b = doc->findBlockByNumber(first); b.isValid() && b.blockNumber() <= last;
         b = b.next()) {
      flags.push_back(lang::makesEntry(files::toCoreText(b.text())));
    }
    entries_.replace(static_cast<std::size_t>(first), static_cast<std::size_t>(replaced), flags);
  }
  if (faultMarked_ &&
      (!fault_ || (fault_->blockNumber() >= first && fault_->blockNumber() <= last))) {
    faultMarked_ = false;
    updateSelections();
  }
  if (isReadOnly()) changedWhileReadOnly_ = true;
  updateMarginWidth();
  margin_->update();
}

void ProgramEditor::updateMarginWidth() {
  const int width = margin_->widthFor(entries_.entryCount());
  if (width == viewportMargins().left()) return;
  setViewportMargins(width, 0, 0, 0);
  margin_->setGeometry(contentsRect().left(), viewport()->y(), width, viewport()->height());
}

void ProgramEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  margin_->setGeometry(contentsRect().left(), viewport()->y(), viewportMargins().left(),
                       viewport()->height());
}

void ProgramEditor::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) updateMarginWidth();
}

void ProgramEditor::markFaultEntry(std::optional<std::uint16_t> entry) {
  fault_.reset();
  faultMarked_ = false;
  const std::optional<int> line = entry ? editorLineOfEntry(*entry) : std::nullopt;
  if (line) {
    fault_ = QTextCursor(document()->findBlockByNumber(*line));
    faultMarked_ = true;
    setTextCursor(*fault_);
    ensureCursorVisible();
  }
  updateSelections();
}

void ProgramEditor::goToFault() {
  if (!fault_) return;
  setTextCursor(QTextCursor(fault_->block()));
  ensureCursorVisible();
  setFocus(Qt::OtherFocusReason);
}

std::optional<int> ProgramEditor::markedLine() const {
  if (!faultMarked_ || !fault_) return std::nullopt;
  return fault_->blockNumber();
}

void ProgramEditor::setRunningLine(int editorLine) {
  const QTextBlock block = document()->findBlockByNumber(editorLine);
  if (!block.isValid()) {
    clearRunningLine();
    return;
  }
  running_ = QTextCursor(block);
  // Scrolled to without moving the pupil's cursor; the vertical scroll counts lines.
  const int first = firstVisibleBlock().blockNumber();
  const auto shown = visibleLines(0, viewport()->height());
  if (editorLine < first || shown.empty() || editorLine > shown.back().line) {
    verticalScrollBar()->setValue(std::max(0, editorLine - static_cast<int>(shown.size()) / 2));
  }
  updateSelections();
}

void ProgramEditor::clearRunningLine() {
  running_.reset();
  updateSelections();
}

std::optional<int> ProgramEditor::runningLine() const {
  if (!running_) return std::nullopt;
  return running_->blockNumber();
}

void ProgramEditor::showTypingFault(std::optional<int> editorLine, const QString& message) {
  underline_.reset();
  underlineMessage_.clear();
  const QTextBlock block = editorLine ? document()->findBlockByNumber(*editorLine) : QTextBlock();
  if (block.isValid()) {
    QTextCursor text(block);
    text.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    underline_ = text;
    underlineMessage_ = message;
  }
  updateSelections();
}

std::optional<int> ProgramEditor::underlinedLine() const {
  if (!underline_) return std::nullopt;
  return underline_->blockNumber();
}

// Drawn in this order, so the fault's mark shows over the running line's.
void ProgramEditor::updateSelections() {
  QList<QTextEdit::ExtraSelection> marks;
  if (running_) marks.append(wholeLine(*running_, kRunningColour));
  if (faultMarked_ && fault_) marks.append(wholeLine(*fault_, kFaultColour));
  if (underline_) {
    QTextEdit::ExtraSelection wavy;
    wavy.cursor = *underline_;
    wavy.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    wavy.format.setUnderlineColor(kUnderlineColour);
    marks.append(wavy);
  }
  setExtraSelections(marks);
}

void ProgramEditor::showLastLines() {
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  setTextCursor(end);
  ensureCursorVisible();
}

std::vector<ProgramEditor::VisibleLine> ProgramEditor::visibleLines(int fromY, int toY) const {
  std::vector<VisibleLine> out;
  QTextBlock block = firstVisibleBlock();
  if (!block.isValid()) return out;
  int line = block.blockNumber();
  auto top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= toY) {
    const auto height = static_cast<int>(blockBoundingRect(block).height());
    if (top + height >= fromY) out.push_back({line, top, height});
    top += height;
    block = block.next();
    ++line;
  }
  return out;
}

void ProgramEditor::keyPressEvent(QKeyEvent* event) {
  // Shift+Enter would insert a soft break: one line on the screen, but a single line with a
  // "?" in it for the run and the saved file.
  if (isLineBreakKey(event) && event->modifiers().testFlag(Qt::ShiftModifier)) {
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text(), event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  const QString saved = asSaved(event->text());
  if (saved == event->text()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent typed(event->type(), event->key(), event->modifiers(), saved, event->isAutoRepeat(),
                  event->count());
  QPlainTextEdit::keyPressEvent(&typed);
  event->setAccepted(typed.isAccepted());
}

void ProgramEditor::inputMethodEvent(QInputMethodEvent* event) {
  const QString saved = asSaved(event->commitString());
  if (saved == event->commitString()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent typed(event->preeditString(), event->attributes());
  typed.setCommitString(saved, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&typed);
  event->setAccepted(typed.isAccepted());
}

void ProgramEditor::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QMimeData saved;
  saved.setText(asSaved(source->text()));
  QPlainTextEdit::insertFromMimeData(&saved);
}

bool ProgramEditor::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QPlainTextEdit::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QTextBlock block = cursorForPosition(help->pos()).block();
  const bool onLine =
      blockBoundingGeometry(block).translated(contentOffset()).contains(help->pos());
  if (underline_ && onLine && block.blockNumber() == underline_->blockNumber()) {
    QToolTip::showText(help->globalPos(), underlineMessage_, viewport());
  } else {
    QToolTip::hideText();
  }
  return true;
}

}  // namespace app
