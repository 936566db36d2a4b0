// The printed page as a PDF: the head a teacher files it by, the title, the drawing, and the
// program with its entry numbers, continued on further pages, each numbered, read back with
// poppler's tools.
#include "files/export/printout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <algorithm>

#include "export_support.h"
#include "support/cp.h"
#include "support/work_dir.h"

namespace {

using testing_support::cp;
using testing_support::DrawnField;

// count lines of program text: a header, then commands, every seventh line blank.
std::vector<std::string> programLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    if (i == 0) {
      lines.push_back(cp("программа Длинная"));
    } else if (i % 7 == 3) {
      lines.emplace_back();
    } else {
      lines.push_back(cp(i % 2 == 0 ? "шаг" : "поворот") + " " + std::to_string(i));
    }
  }
  return lines;
}

struct Row {
  int number;  // 0: no entry number
  QString text;
};

// headRows text lines head every page: the file and the date, then the task and the verdict.
// The last line is the page's number.
constexpr qsizetype kDateRowOnly = 1;

// The program's rows as printed: every text line of the pages but the head, the title and the
// page number, read as an optional number followed by the program text.
std::vector<std::vector<Row>> printedRows(const std::vector<QStringList>& pages,
                                          qsizetype headRows = kDateRowOnly) {
  static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\s+(.*)$"));
  std::vector<std::vector<Row>> rows;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    rows.emplace_back();
    for (qsizetype i = headRows + (p == 0 ? 1 : 0); i < pages[p].size() - 1; ++i) {
      const auto m = numbered.match(pages[p][i]);
      rows.back().push_back(m.hasMatch() ? Row{m.captured(1).toInt(), m.captured(2)}
                                         : Row{0, pages[p][i]});
    }
  }
  return rows;
}

// A4 with 15 mm margins leaves 267 mm: the head takes 7.5 mm of every page and the page number
// 6 mm, the title and the drawing 160 mm of the first page, which leaves 20 rows of 4.5 mm;
// every further page has 56. Every page says which of how many it is.
TEST(Printout, TheProgramContinuesOnAsManyPagesAsItNeedsEachNumbered) {
  const testing_support::WorkDir work;
  struct Case {
    int lines;
    int pages;
  };
  for (const Case c :
       {Case{3, 1}, Case{20, 1}, Case{21, 2}, Case{76, 2}, Case{77, 3}, Case{188, 4}}) {
    const DrawnField f(25, "ssts");
    files::Printout printout = files::printoutOf(cp("Длинная"), f.world, f.text);
    printout.lines = programLines(c.lines);
    files::savePdf("p.pdf", printout, files::standardPageLayout());
    ASSERT_EQ(testing_support::pdfPageCount("p.pdf"), c.pages) << c.lines << " lines";
    const auto pages = testing_support::pdfPageTexts("p.pdf");
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.pages));
    for (int p = 0; p < c.pages; ++p) {
      ASSERT_FALSE(pages[p].isEmpty());
      EXPECT_EQ(pages[p].back(), QStringLiteral("стр. %1 из %2").arg(p + 1).arg(c.pages))
          << c.lines << " lines";
    }
  }
}

// A teacher files a page by its head: on every page the file, which names the pupil, the
// date, the task with its text and what the check said; on the first page a long task text
// wraps, later pages keep its start on one row.
TEST(Printout, EveryPageIsHeadedWithTheFileTheDateTheTaskAndTheVerdict) {
  const testing_support::WorkDir work;
  const DrawnField f(25, "ssts");
  files::Printout printout = files::printoutOf(cp("лесенка"), f.world, f.text);
  printout.lines = programLines(40);
  printout.fileName = cp("Морозова Надя лесенка.zlt");
  printout.date = "03.01.2027";
  printout.task = 41;
  printout.taskText = cp("Нарисуйте лесенку из пяти ступенек.");
  printout.verdict = cp("задача решена.");
  files::savePdf("p.pdf", printout, files::standardPageLayout());
  const auto pages = testing_support::pdfPageTexts("p.pdf");
  ASSERT_EQ(pages.size(), 2u);
  for (int p = 0; p < 2; ++p) {
    ASSERT_GE(pages[p].size(), 4);
    EXPECT_EQ(pages[p][0].simplified(),
              QStringLiteral("Файл: Морозова Надя лесенка.zlt 03.01.2027"));
    EXPECT_EQ(pages[p][1], QStringLiteral("Задача №41. Нарисуйте лесенку из пяти ступенек."));
    EXPECT_EQ(pages[p][2], QStringLiteral("Проверка: задача решена."));
    EXPECT_EQ(pages[p].back(), QStringLiteral("стр. %1 из 2").arg(p + 1));
  }
  EXPECT_EQ(pages[0][3], QStringLiteral("лесенка"));
  // Three head rows leave the first page 18 rows, and every line is printed.
  const auto rows = printedRows(pages, 3);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].size() + rows[1].size(), 34u) << "40 lines, 6 of them blank";
  ASSERT_FALSE(rows[0].empty());
  EXPECT_EQ(rows[0].back().number, 15) << "18 rows, three of them blank lines";

  printout.taskText = cp("Нарисуйте лесенку: ") + std::string(60, 'x') + " " +
                      std::string(60, 'y') + " " + std::string(60, 'z') + cp(" конец.");
  files::savePdf("p.pdf", printout, files::standardPageLayout());
  const auto wrapped = testing_support::pdfPageTexts("p.pdf");
  ASSERT_EQ(wrapped.size(), 2u);
  ASSERT_GE(wrapped[0].size(), 6);
  SCOPED_TRACE(wrapped[0].join(QLatin1Char('|')).toStdString());
  EXPECT_EQ(wrapped[0][1],
            QStringLiteral("Задача №41. Нарисуйте лесенку: ") + QStringLiteral("x").repeated(60));
  EXPECT_EQ(wrapped[0][2], QStringLiteral("y").repeated(60));
  EXPECT_EQ(wrapped[0][3], QStringLiteral("z").repeated(60) + QStringLiteral(" конец."));
  EXPECT_EQ(wrapped[0][4], QStringLiteral("Проверка: задача решена."));
  EXPECT_EQ(wrapped[0][5], QStringLiteral("лесенка"));
  EXPECT_TRUE(wrapped[1][1].startsWith(QStringLiteral("Задача №41. Нарисуйте лесенку: xxx")));
  EXPECT_TRUE(wrapped[1][1].endsWith(QChar(0x2026)));
  EXPECT_EQ(wrapped[1][2], QStringLiteral("Проверка: задача решена."));
}

TEST(Printout, EveryLineIsPrintedOnceInOrderWithTheEntryNumbersOfTheEditor) {
  const testing_support::WorkDir work;
  const DrawnField f(25, "ssts");
  files::Printout printout = files::printoutOf(cp("Длинная"), f.world, f.text);
  printout.lines = programLines(200);
  files::savePdf("p.pdf", printout, files::standardPageLayout());
  const auto pages = testing_support::pdfPageTexts("p.pdf");
  ASSERT_EQ(pages.size(), 5u);
  ASSERT_GE(pages[0].size(), 2);
  EXPECT_EQ(pages[0][0], QString::fromStdString(files::printedDate()));
  EXPECT_EQ(pages[0][1], QStringLiteral("Длинная"));
  const auto rows = printedRows(pages);
  std::vector<Row> all;
  for (const auto& page : rows) all.insert(all.end(), page.begin(), page.end());
  // Blank lines print as nothing, and pdftotext drops them.
  std::vector<std::string> expected;
  for (const std::string& line : printout.lines) {
    if (!line.empty()) expected.push_back(testing_support::utf8(line));
  }
  ASSERT_EQ(all.size(), expected.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].number, static_cast<int>(i) + 1) << i;
    EXPECT_EQ(all[i].text.toStdString(), expected[i]) << i;
  }
  auto entriesAmong = [&](int from, int to) {
    return static_cast<std::size_t>(std::count_if(printout.lines.begin() + from,
                                                  printout.lines.begin() + to,
                                                  [](const std::string& l) { return !l.empty(); }));
  };
  EXPECT_EQ(rows[0].size(), entriesAmong(0, 20)) << "the first page holds 20 rows";
  EXPECT_EQ(rows[1].size(), entriesAmong(20, 76)) << "the second page holds 56";
}

// A blank-looking line that still makes an entry (a tab) keeps its number; spaces make none.
TEST(Printout, LinesOfOnlySpacesGetNoNumber) {
  const testing_support::WorkDir work;
  const DrawnField f(50, "");
  files::Printout printout = files::printoutOf(cp("Пустые"), f.world, f.text);
  printout.lines = {cp("программа Пустые"), "    ", cp("начало"), cp("конец")};
  files::savePdf("p.pdf", printout, files::standardPageLayout());
  const auto rows = printedRows(testing_support::pdfPageTexts("p.pdf"));
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 3u);
  EXPECT_EQ(rows[0][0].number, 1);
  EXPECT_EQ(rows[0][1].number, 2);
  EXPECT_EQ(rows[0][1].text, QStringLiteral("начало"));
  EXPECT_EQ(rows[0][2].number, 3);
}

// The drawing fits the page's width unless the page is too short for it: then its height.
TEST(Printout, ALandscapePageStillHoldsTheWholeDrawingInsideTheMargins) {
  const testing_support::WorkDir work;
  const DrawnField f(25, "ssssssssssssssssstsssssssssssss");
  const files::Printout printout = files::printoutOf(cp("Широкий"), f.world, f.text);
  QPageLayout landscape = files::standardPageLayout();
  landscape.setOrientation(QPageLayout::Landscape);
  files::savePdf("p.pdf", printout, landscape);
  EXPECT_EQ(testing_support::pdfPageCount("p.pdf"), 1);
  // At 254 dots per inch a millimetre is 10 dots: the 15 mm margins are 150 dots wide.
  testing_support::runTool(PDFTOPPM, {"-r", "254", "-png", "-singlefile", "p.pdf", "page"});
  const QImage page(QStringLiteral("page.png"));
  ASSERT_NEAR(page.width(), 2970, 2);
  ASSERT_NEAR(page.height(), 2100, 2);
  int inkInMargin = 0;
  int inkInside = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) > 128) continue;
      const bool inMargin =
          y < 145 || y >= page.height() - 145 || x < 145 || x >= page.width() - 145;
      ++(inMargin ? inkInMargin : inkInside);
    }
  }
  EXPECT_GT(inkInside, 0);
  EXPECT_EQ(inkInMargin, 0);
}

}  // namespace
