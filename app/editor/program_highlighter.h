#pragma once
// Colours keyword lines by kind, each line as the check sees it (spaces dropped, capitals
// made small), and shows a tab character, which fails its line, on a warning background.
// Lines carry no state from one to the next, so an edit rehighlights only the lines it
// touched, whatever the length of the program. Each line's block state says whether it
// declares a procedure or is the program header, so the procedures can be listed without
// reading the text of every line.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

namespace app {

class ProgramHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit ProgramHighlighter(QTextDocument* document);

  // A line's block state: what kind of line it is for the list of declared procedures.
  enum LineState { kOtherLine = 0, kDeclaresProcedure = 1, kProgramHeader = 2 };

  // The format of each lang::WordKind, in its order.
  static QTextCharFormat formatOf(int wordKind);
  static QTextCharFormat tabFormat();

 protected:
  void highlightBlock(const QString& text) override;
};

}  // namespace app
