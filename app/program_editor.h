#pragma once
// The program editor: the pupil's text with entry numbers in its margin, keywords coloured,
// the line a message names marked, the first fault underlined while the pupil types, and
// only text that can be saved: a soft line break becomes a real one and a character with no
// Windows-1251 form shows at once as the "?" it will be saved as.
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cstdint>
#include <optional>
#include <vector>

#include "lang/entry_lines.h"

namespace app {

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

  // The typing check's finding: a wavy underline on the line, the message as its tooltip.
  void showTypingFault(std::optional<int> editorLine, const QString& message);
  std::optional<int> underlinedLine() const;
  QString underlineMessage() const { return underlineMessage_; }

  EntryMargin* margin() const { return margin_; }

  // Keeps the newest recorded lines and "конец" in view.
  void showLastLines();

  // The editor lines whose tops lie between fromY and toY of the viewport, for the margin.
  struct VisibleLine {
    int line;
    int top;
    int height;
  };
  std::vector<VisibleLine> visibleLines(int fromY, int toY) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void followChange(int position, int removed, int added);
  void rebuildEntries();
  void updateMarginWidth();
  void updateSelections();

  lang::EntryLines entries_;
  EntryMargin* margin_ = nullptr;
  ProgramHighlighter* highlighter_ = nullptr;
  TypingCheck* typingCheck_ = nullptr;
  int marginDigits_ = 0;
  bool changedWhileReadOnly_ = false;

  // Cursors follow the text as it changes, so each mark stays on its line.
  std::optional<QTextCursor> fault_;
  bool faultMarked_ = false;
  std::optional<QTextCursor> running_;
  std::optional<QTextCursor> underline_;
  QString underlineMessage_;
};

}  // namespace app
