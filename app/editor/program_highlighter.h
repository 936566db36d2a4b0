#pragma once
// Colours keyword lines by kind, each line as the check sees it (spaces dropped, capitals
// made small), and shows a tab character, which fails its line, on a warning background.
// Lines carry no state from one to the next, so an edit rehighlights only the lines it
// touched, whatever the length of the program. Each line's block state says whether it
// declares a procedure or is the program header, so the procedures can be listed without
// reading the text of every line.
#include <QColor>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <array>

class QPainter;

namespace app {

// The running line's and the faulty line's tints are pale, so that the text stays readable on
// them; each also gets a bar down its left edge in a dark colour of its hue, at more than 3:1
// against the tint and against white, for a bright classroom and weak eyes.
inline const QColor kRunningBarColour(160, 110, 0);
inline const QColor kFaultBarColour(190, 0, 0);
inline constexpr int kLineBarWidth = 3;

// Paints the bar of a marked line; line is the line's box in the viewport's pixels.
void paintLineBar(QPainter& painter, const QRectF& line, const QColor& colour);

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
