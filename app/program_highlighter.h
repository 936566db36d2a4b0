#pragma once
// Colours keyword lines by kind, each line as the check sees it (spaces dropped, capitals
// made small), and shows a tab character, which fails its line, on a warning background.
// Lines carry no state from one to the next, so an edit rehighlights only the lines it
// touched, whatever the length of the program.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

namespace app {

class ProgramHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
 public:
  explicit ProgramHighlighter(QTextDocument* document);

  // The format of each lang::WordKind, in its order.
  static QTextCharFormat formatOf(int wordKind);
  static QTextCharFormat tabFormat();

 protected:
  void highlightBlock(const QString& text) override;
};

}  // namespace app
