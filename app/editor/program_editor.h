#pragma once
// The program editor: the pupil's text with entry numbers in its margin, keywords coloured,
// the line a message names marked, the first fault underlined while the pupil types, and
// only text that can be saved: a soft line break becomes a real one and a character with no
// Windows-1251 form shows at once as the "?" it will be saved as. Help is where the pupil
// is: Shift+F1 or the context menu asks for the help on the construct at the cursor, the
// mouse resting on a keyword tells what it does, and the list of completions offers words.
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "lang/entry_lines.h"
#include "lang/keywords.h"

class QMenu;

namespace app {

class CompletionPopup;
class EntryMargin;
class ProgramHighlighter;
class TypingCheck;

class ProgramEditor : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ProgramEditor(QWidget* parent = nullptr);
  ~ProgramEditor() override;

  // Which entry of the line list each editor line makes, in step with the text.
  const lang::EntryLines& entryLines() const { return entries_; }
  std::optional<int> editorLineOfEntry(std::uint16_t entry) const;
  // The entry an editor line makes; none for a line that makes none (blank).
  std::optional<std::uint16_t> entryOfEditorLine(int line) const;

  // The line a run's message names: marked, with the cursor on it, scrolled into view. The
  // mark goes at the next edit of that line; none clears mark and fault alike.
  void markFaultEntry(std::optional<std::uint16_t> entry);
  // Back to the line of the last fault, also after its mark went; nothing when there is none.
  void goToFault();
  std::optional<int> markedLine() const;

  // The line a step-by-step run is on, marked apart from the fault, which it leaves alone.
  void setRunningLine(int editorLine);
  void clearRunningLine();
  std::optional<int> runningLine() const;

  // The line that drew the segment the pupil clicked on the field, marked in its own colour
  // and scrolled into view; none clears it.
  void setExplainedLine(std::optional<int> editorLine);
  std::optional<int> explainedLine() const;

  // The typing check's finding: a wavy underline on the line, the message (of number kind) as
  // its tooltip.
  void showTypingFault(std::optional<int> editorLine, std::optional<std::uint16_t> kind,
                       const QString& message);
  std::optional<int> underlinedLine() const;
  QString underlineMessage() const { return underlineMessage_; }

  EntryMargin* margin() const { return margin_; }
  CompletionPopup* completion() const { return completion_; }

  // The tip of the line the last message marks, in rich text: the message and what it means.
  void setFaultTip(const QString& tip) { faultTip_ = tip; }
  // What the mouse resting at pos (viewport coordinates) is told: what the keyword there
  // does and, on a line at fault, the message and its explanation. Empty for nothing.
  QString tipAt(const QPoint& pos) const;

  // The help on the construct at the cursor (Shift+F1), or under the context menu.
  void askHelpAt(const QTextCursor& at);
  // The context menu for a click at pos (viewport coordinates): the help on the construct at
  // first, then the editor's own items, with no key shown that does something else here.
  std::unique_ptr<QMenu> contextMenu(const QTextCursor& at, const QPoint& pos);

  // Keeps the newest recorded lines and "конец" in view.
  void showLastLines();

  // The editor lines whose tops lie between fromY and toY of the viewport, for the margin.
  struct VisibleLine {
    int line;
    int top;
    int height;
  };
  std::vector<VisibleLine> visibleLines(int fromY, int toY) const;

 signals:
  // The construct the pupil asks help on; none when the cursor is on no construct.
  void helpRequested(std::optional<lang::Keyword> construct);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool viewportEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The running and the faulty line's bars over the text.
  void paintEvent(QPaintEvent* event) override;
  // Tab belongs to the list of completions while it is open.
  bool focusNextPrevChild(bool next) override;

 private:
  void followChange(int position, int removed, int added);
  void rebuildEntries();
  void updateMarginWidth();
  void updateSelections();
  void scrollToLine(int editorLine);
  void typeKey(QKeyEvent* event);

  lang::EntryLines entries_;
  EntryMargin* margin_ = nullptr;
  ProgramHighlighter* highlighter_ = nullptr;
  TypingCheck* typingCheck_ = nullptr;
  CompletionPopup* completion_ = nullptr;
  int marginDigits_ = 0;
  bool changedWhileReadOnly_ = false;

  // Cursors follow the text as it changes, so each mark stays on its line.
  std::optional<QTextCursor> fault_;
  bool faultMarked_ = false;
  std::optional<QTextCursor> running_;
  std::optional<QTextCursor> explained_;
  std::optional<QTextCursor> underline_;
  QString underlineMessage_;
  std::optional<std::uint16_t> underlineKind_;
  QString faultTip_;
};

}  // namespace app
