#include "app/editor/program_editor.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QToolTip>
#include <memory>

#include "app/editor/completion_popup.h"
#include "app/editor/entry_margin.h"
#include "app/editor/error_help.h"
#include "app/editor/focus_frame.h"
#include "app/editor/program_highlighter.h"
#include "app/editor/typing_check.h"
#include "files/qt_text.h"
#include "lang/help_topics.h"

namespace app {
namespace {

const QColor kFaultColour(255, 205, 205);
const QColor kRunningColour(255, 240, 160);
const QColor kExplainedColour(190, 240, 200);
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

bool isHelpKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_F1 && event->modifiers() == Qt::ShiftModifier;
}

bool isCompletionKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier;
}

// A key written beside a caption of the menu ("Выделить всё\tCtrl+A") that another command
// of the window owns does that other thing there: the caption keeps its words only.
void dropKeysOwnedElsewhere(QMenu& menu, const QWidget& window) {
  QSet<QString> owned;
  for (const QAction* action : window.findChildren<QAction*>()) {
    if (action->parent() == &menu) continue;
    for (const QKeySequence& key : action->shortcuts()) {
      owned.insert(key.toString(QKeySequence::NativeText));
    }
  }
  for (QAction* action : menu.actions()) {
    const qsizetype tab = action->text().indexOf(QLatin1Char('\t'));
    if (tab >= 0 && owned.contains(action->text().mid(tab + 1))) {
      action->setText(action->text().left(tab));
    }
  }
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
      typingCheck_(new TypingCheck(*this)),
      completion_(new CompletionPopup(*this)) {
  // Tab moves on to the next control, as everywhere in the window: a tab character in a line
  // would fail it while looking like spaces.
  setTabChangesFocus(true);
  // Read-only in manual mode, the editor shows no cursor: the frame shows where the keys go.
  showFocusFrame(*this);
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

std::optional<std::uint16_t> ProgramEditor::entryOfEditorLine(int line) const {
  if (line < 0 || !entries_.makesEntry(static_cast<std::size_t>(line))) return std::nullopt;
  return static_cast<std::uint16_t>(entries_.entriesBefore(static_cast<std::size_t>(line)));
}

void ProgramEditor::setExplainedLine(std::optional<int> editorLine) {
  const QTextBlock block = editorLine ? document()->findBlockByNumber(*editorLine) : QTextBlock();
  if (block.isValid()) {
    explained_ = QTextCursor(block);
    scrollToLine(*editorLine);
  } else {
    explained_.reset();
  }
  updateSelections();
}

std::optional<int> ProgramEditor::explainedLine() const {
  if (!explained_) return std::nullopt;
  return explained_->blockNumber();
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
    const int changed = last - first + 1;
    flags.reserve(static_cast<std::size_t>(changed));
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
  // Read-only, the text still reads line by line: the arrows move the caret, so a screen
  // reader follows it, and the keys select and copy.
  if (event->type() == QEvent::ReadOnlyChange && isReadOnly()) {
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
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
  scrollToLine(editorLine);
  updateSelections();
}

// Without moving the pupil's cursor; the vertical scroll counts lines.
void ProgramEditor::scrollToLine(int editorLine) {
  const int first = firstVisibleBlock().blockNumber();
  const auto shown = visibleLines(0, viewport()->height());
  if (editorLine < first || shown.empty() || editorLine > shown.back().line) {
    verticalScrollBar()->setValue(std::max(0, editorLine - static_cast<int>(shown.size()) / 2));
  }
}

void ProgramEditor::clearRunningLine() {
  running_.reset();
  updateSelections();
}

std::optional<int> ProgramEditor::runningLine() const {
  if (!running_) return std::nullopt;
  return running_->blockNumber();
}

void ProgramEditor::showTypingFault(std::optional<int> editorLine,
                                    std::optional<std::uint16_t> kind, const QString& message) {
  underline_.reset();
  underlineMessage_.clear();
  underlineKind_.reset();
  const QTextBlock block = editorLine ? document()->findBlockByNumber(*editorLine) : QTextBlock();
  if (block.isValid()) {
    QTextCursor text(block);
    text.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    underline_ = text;
    underlineMessage_ = message;
    underlineKind_ = kind;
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
  if (explained_) marks.append(wholeLine(*explained_, kExplainedColour));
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

void ProgramEditor::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  QPainter painter(viewport());
  const auto bar = [&](const QTextCursor& line, const QColor& colour) {
    paintLineBar(painter, blockBoundingGeometry(line.block()).translated(contentOffset()), colour);
  };
  if (running_) bar(*running_, kRunningBarColour);
  if (faultMarked_ && fault_) bar(*fault_, kFaultBarColour);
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
  // Left to the list of completions, which the key reaches next.
  if (completion_->isListKey(event)) {
    event->ignore();
    return;
  }
  if (isHelpKey(event)) {
    askHelpAt(textCursor());
    return;
  }
  if (isCompletionKey(event)) {
    completion_->offerAll();
    return;
  }
  typeKey(event);
  completion_->followKey(event);
}

void ProgramEditor::typeKey(QKeyEvent* event) {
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
  // A selectable read-only text still takes an input method's commit.
  if (isReadOnly()) {
    event->ignore();
    return;
  }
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
  if (isReadOnly()) return;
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
  const QString tip = tipAt(help->pos());
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport());
  }
  return true;
}

QString ProgramEditor::tipAt(const QPoint& pos) const {
  QTextCursor at = cursorForPosition(pos);
  const QTextBlock block = at.block();
  if (!blockBoundingGeometry(block).translated(contentOffset()).contains(pos)) return {};
  // The character under the pointer: the one before the nearest boundary when that lies right
  // of the pointer.
  int index = at.positionInBlock();
  if (index > 0 && cursorRect(at).center().x() > pos.x()) --index;
  const QString text = block.text();
  const std::string before = files::toCoreText(text.left(index));
  const std::optional<lang::Keyword> keyword =
      lang::keywordUnder(files::toCoreText(text), before.size());
  QString fault;
  if (faultMarked_ && fault_ && block.blockNumber() == fault_->blockNumber()) {
    fault = faultTip_;
  } else if (underline_ && block.blockNumber() == underline_->blockNumber()) {
    fault = explanationTip(underlineKind_, underlineMessage_);
    if (fault.isEmpty()) fault = underlineMessage_.toHtmlEscaped();
  }
  QString meaning = keyword ? files::toQString(lang::keywordMeaning(*keyword)) : QString();
  if (fault.isEmpty()) return meaning;
  if (meaning.isEmpty()) return fault;
  return QStringLiteral("<p>%1</p><hr>%2").arg(meaning.toHtmlEscaped(), fault);
}

void ProgramEditor::askHelpAt(const QTextCursor& at) {
  const std::string before = files::toCoreText(at.block().text().left(at.positionInBlock()));
  emit helpRequested(lang::constructAt(files::toCoreText(at.block().text()), before.size()));
}

void ProgramEditor::contextMenuEvent(QContextMenuEvent* event) {
  completion_->close();
  const QTextCursor at =
      event->reason() == QContextMenuEvent::Mouse ? cursorForPosition(event->pos()) : textCursor();
  contextMenu(at, event->pos())->exec(event->globalPos());
}

std::unique_ptr<QMenu> ProgramEditor::contextMenu(const QTextCursor& at, const QPoint& pos) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(pos));
  menu->setObjectName(QStringLiteral("editorContextMenu"));
  dropKeysOwnedElsewhere(*menu, *window());
  QAction* first = menu->actions().value(0);
  auto* help = new QAction(QStringLiteral("Справка по команде\tShift+F1"), menu.get());
  help->setObjectName(QStringLiteral("helpAtCursorAction"));
  connect(help, &QAction::triggered, this, [this, at] { askHelpAt(at); });
  menu->insertAction(first, help);
  menu->insertSeparator(first);
  return menu;
}

bool ProgramEditor::focusNextPrevChild(bool next) {
  if (completion_->isOpen()) return false;
  return QPlainTextEdit::focusNextPrevChild(next);
}

}  // namespace app
