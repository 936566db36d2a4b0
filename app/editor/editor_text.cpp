#include "app/editor/editor_text.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <stdexcept>

#include "files/qt_text.h"

namespace app {
namespace {

QTextBlock blockAt(const QPlainTextEdit& editor, int index, int count) {
  if (index < 0 || index >= count) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  return editor.document()->findBlockByNumber(index);
}

}  // namespace

// The empty block after a final line break is no line of the program. So an empty last line
// is kept as one more line break: "a\n\n" holds the lines "a" and "".
int EditorText::count() const {
  const QTextDocument* doc = editor_.document();
  const int blocks = doc->blockCount();
  return doc->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

std::string EditorText::line(int index) const {
  return files::toCoreText(blockAt(editor_, index, count()).text());
}

void EditorText::setLine(int index, const std::string& text) {
  const QTextBlock block = blockAt(editor_, index, count());
  const bool lastBlock = block.blockNumber() + 1 == editor_.document()->blockCount();
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(files::toQString(text) +
                    (lastBlock && text.empty() ? QStringLiteral("\n") : QString()));
}

void EditorText::append(const std::string& text) {
  QTextCursor cursor(editor_.document());
  cursor.movePosition(QTextCursor::End);
  const bool endsWithEmptyBlock = editor_.document()->lastBlock().text().isEmpty();
  const QString line = files::toQString(text);
  if (endsWithEmptyBlock) {
    cursor.insertText(text.empty() ? QStringLiteral("\n") : line);
  } else {
    cursor.insertText(QLatin1Char('\n') + line + (text.empty() ? QStringLiteral("\n") : QString()));
  }
}

void EditorText::remove(int index) {
  const int n = count();
  QTextCursor cursor(blockAt(editor_, index, n));
  if (index + 1 < editor_.document()->blockCount()) {
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  } else {
    // The last block: take the line break before it instead, unless the line before is empty
    // and that break must stay to keep it a line.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    if (index > 0 && !cursor.block().previous().text().isEmpty()) {
      cursor.setPosition(
          cursor.block().previous().position() + cursor.block().previous().length() - 1,
          QTextCursor::MoveAnchor);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
  }
  cursor.removeSelectedText();
}

// Through a cursor, not QPlainTextEdit::clear: the document's own clear lays its first block
// again while it holds its cursors aside, and a handler of that change which moves the editor's
// cursor (the read-only editor follows its last line) frees a cursor the document then writes
// to. What the pupil could undo goes with the old text, as the editor's clear does.
void EditorText::clear() {
  QTextCursor all(editor_.document());
  all.select(QTextCursor::Document);
  all.removeSelectedText();
  editor_.document()->clearUndoRedoStacks();
}

// The lines joined by line breaks, with one more after an empty last line (see count()), in
// one insertion: the editor's watchers (colours, margin, the check while typing) see one
// change instead of one per line.
void EditorText::replaceAll(const std::vector<std::string>& lines) {
  clear();
  std::string joined;
  std::size_t size = 1;
  for (const std::string& l : lines) size += l.size() + 1;
  joined.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  if (!lines.empty() && lines.back().empty()) joined += '\n';
  QTextCursor cursor(editor_.document());
  cursor.insertText(files::toQString(joined));
}

bool EditorText::lostCharacters(int index) const {
  const QString text = blockAt(editor_, index, count()).text();
  return files::toQString(files::toCoreText(text)) != text;
}

}  // namespace app
