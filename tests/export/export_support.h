#pragma once
// A bare field driven by a string of commands, and the pages of a PDF as poppler reads them.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>

#include "field/world.h"

namespace testing_support {

struct DrawnField {
  field::VectorText text;
  field::World world{text};

  // commands: 's' step, 'j' jump, 't' turn, in program mode so nothing is recorded.
  DrawnField(std::uint16_t cellSize, std::string_view commands) {
    world.setCellSize(cellSize);
    world.setWorkingMode(field::WorkingMode::kProgram);
    world.resetField();
    for (const char c : commands) {
      if (c == 's') world.step();
      if (c == 'j') world.jump();
      if (c == 't') world.turn();
    }
  }
};

inline QString runTool(const char* tool, const QStringList& args) {
  QProcess process;
  process.start(QString::fromUtf8(tool), args);
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// "Pages:" of pdfinfo; 0 when the file is no PDF.
inline int pdfPageCount(const QString& pdf) {
  for (const QString& line : runTool(PDFINFO, {pdf}).split('\n')) {
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  }
  return 0;
}

// The text of each page, lines trimmed, empty lines dropped.
inline std::vector<QStringList> pdfPageTexts(const QString& pdf) {
  std::vector<QStringList> pages;
  const QStringList raw = runTool(PDFTOTEXT, {"-layout", "-enc", "UTF-8", pdf, "-"}).split('\f');
  for (const QString& page : raw) {
    QStringList lines;
    for (const QString& line : page.split('\n')) {
      if (!line.trimmed().isEmpty()) lines << line.trimmed();
    }
    pages.push_back(lines);
  }
  // pdftotext ends the last page with a form feed too.
  if (!pages.empty() && pages.back().isEmpty()) pages.pop_back();
  return pages;
}

}  // namespace testing_support
