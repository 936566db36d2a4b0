#include "app/editor/program_highlighter.h"

#include <QPainter>
#include <vector>

#include "files/qt_text.h"
#include "lang/keywords.h"
#include "lang/line_parts.h"
#include "lang/normalize.h"

namespace app {
namespace {

QTextCharFormat colour(const QColor& c, bool bold) {
  QTextCharFormat f;
  f.setForeground(c);
  if (bold) f.setFontWeight(QFont::Bold);
  return f;
}

// Where in text each byte of the normalized line comes from: the normalized line keeps every
// character but the spaces, one byte for each, a pair of surrogates included.
std::vector<int> normalizedToText(const QString& text) {
  std::vector<int> at;
  at.reserve(static_cast<std::size_t>(text.size()) + 1);
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char(' ')) continue;
    at.push_back(i);
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  }
  at.push_back(static_cast<int>(text.size()));
  return at;
}

}  // namespace

void paintLineBar(QPainter& painter, const QRectF& line, const QColor& colour) {
  // Along the document's left margin, where no character stands.
  painter.fillRect(QRectF(0, line.top(), kLineBarWidth, line.height()), colour);
}

ProgramHighlighter::ProgramHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

QTextCharFormat ProgramHighlighter::formatOf(int wordKind) {
  switch (static_cast<lang::WordKind>(wordKind)) {
    case lang::WordKind::kCommand: return colour(QColor(0, 70, 200), true);
    case lang::WordKind::kControl: return colour(QColor(150, 0, 150), true);
    case lang::WordKind::kStructure: return colour(QColor(0, 120, 60), true);
    case lang::WordKind::kName: return colour(QColor(0, 120, 60), false);
  }
  return {};
}

QTextCharFormat ProgramHighlighter::tabFormat() {
  QTextCharFormat f;
  f.setBackground(QColor(255, 170, 90));
  return f;
}

void ProgramHighlighter::highlightBlock(const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\t')) setFormat(i, 1, tabFormat());
  }
  const std::string entry = lang::normalizeLine(files::toCoreText(text));
  setCurrentBlockState(lang::beginsWith(entry, lang::kProcedure) ? kDeclaresProcedure
                       : lang::beginsWith(entry, lang::kProgram) ? kProgramHeader
                                                                 : kOtherLine);
  const std::vector<lang::LinePart> parts = lang::lineParts(entry);
  if (parts.empty()) return;
  const std::vector<int> at = normalizedToText(text);
  if (at.size() != entry.size() + 1) return;  // only if a character took other than one byte
  for (const lang::LinePart& part : parts) {
    // A part runs from its first character up to the character after its last one, so
    // spaces inside a keyword take its colour too.
    const int begin = at[part.begin];
    const int end = at[part.begin + part.length - 1] + 1;
    setFormat(begin, end - begin, formatOf(static_cast<int>(part.kind)));
  }
}

}  // namespace app
