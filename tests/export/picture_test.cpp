// "Сохранить рисунок…": the PNG is the bitmap itself; the SVG holds the same lines, one element
// each, in field coordinates, and rasterizes onto the bitmap's pixels.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>

#include "export_support.h"
#include "files/export/entry_numbers.h"
#include "files/export/field_lines.h"
#include "files/export/picture_file.h"
#include "files/export/printout.h"
#include "files/export/svg_picture.h"
#include "files/io_error.h"
#include "support/cp.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::cp;
using testing_support::DrawnField;

// A walk that draws along the frame's edges, jumps, and crosses its own track.
constexpr std::string_view kWalk = "sssjsstssstsjsssstsstsssssts";

// What parseSvg keeps of a document. Coordinates are whole numbers because the tests expect every
// line to lie on integer field positions.
struct SvgContent {
  QString title;
  bool frame = false;
  std::vector<QLine> grid;
  std::vector<QLine> drawing;
};

// Makes one streaming pass with groups as a stack of the ids of the open g elements, so a line is
// sorted by its innermost group. A line in a group other than "drawing" counts as grid. Lines must
// sit inside some g, since groups.last() needs a non-empty stack. Malformed XML also ends the
// loop, which is why hasError is checked after it.
SvgContent parseSvg(const std::string& svg) {
  SvgContent content;
  QXmlStreamReader xml(QByteArray::fromStdString(svg));
  QStringList groups;
  while (!xml.atEnd()) {
    xml.readNext();
    // Popping comes before the start-element filter, which would otherwise skip the end tags and
    // leave later lines under a closed group.
    if (xml.isEndElement() && xml.name() == QStringLiteral("g")) groups.removeLast();
    if (!xml.isStartElement()) continue;
    const auto a = xml.attributes();
    if (xml.name() == QStringLiteral("g")) groups << a.value("id").toString();
    // readElementText resolves entities, so an escaped "&lt;" comes back as "<" and titles can be
    // compared in their plain form.
    if (xml.name() == QStringLiteral("title")) content.title = xml.readElementText();
    if (xml.name() == QStringLiteral("rect") && a.value("id") == QStringLiteral("frame")) {
      content.frame = true;
    }
    if (xml.name() == QStringLiteral("line")) {
      // toInt gives 0 for text that is not a whole number, so a coordinate such as "25.5" shows up
      // as a wrong line in the comparisons.
      const QLine line(a.value("x1").toInt(), a.value("y1").toInt(), a.value("x2").toInt(),
                       a.value("y2").toInt());
      (groups.last() == QStringLiteral("drawing") ? content.drawing : content.grid).push_back(line);
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return content;
}

// A segment's two ends in either order.
std::set<std::pair<int, int>> ends(const QLine& l) { return {{l.x1(), l.y1()}, {l.x2(), l.y2()}}; }

// Draws the SVG over the whole of a field-sized image, so its pixels can be compared with the
// bitmap's at the same x and y. A new QImage holds undefined pixels, hence the white fill first.
QImage rasterized(const std::string& svg) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  EXPECT_TRUE(renderer.isValid());
  QImage image(field::kFieldWidth, field::kFieldHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// True when the 3 x 3 block around the point has a pixel darker than threshold. Neighbours outside
// the image are skipped, so a corner looks at four pixels only.
bool inkedNear(const QImage& image, int x, int y, int threshold) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p(x + dx, y + dy);
      if (image.rect().contains(p) && qGray(image.pixel(p)) < threshold) return true;
    }
  }
  return false;
}

TEST(FieldPicture, ThePngIsTheFieldBitmapPixelForPixel) {
  const testing_support::WorkDir work;
  for (const int cell : {10, 25, 100}) {
    const DrawnField f(static_cast<std::uint16_t>(cell), kWalk);
    files::saveFieldPicture("field.png", files::PictureFormat::kPng, f.world, cp("Поле"));
    const QImage saved(QStringLiteral("field.png"));
    ASSERT_EQ(saved.size(), QSize(500, 400)) << cell;
    // QImage equality also compares the pixel format, so the loaded file is converted first,
    // whatever format the PNG reader chose.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), f.world.canvas().image()) << cell;
  }
}

// The walk starts at (25, 375), one cell in from the left and bottom edges. Its eight steps cover
// four distinct segments.
TEST(FieldPicture, TheSvgHasOneLinePerDrawnSegmentInFieldCoordinates) {
  // Right two cells, up two; then back down and left over the same track, which adds nothing.
  // Turns go counter-clockwise: right, up, left, down.
  const DrawnField f(25,
                     "sstss"
                     "ttss"
                     "tttss");
  const SvgContent svg = parseSvg(files::svgDocument(files::fieldLines(f.world), "Угол"));
  const std::vector<QLine> expected = {QLine(25, 375, 50, 375), QLine(50, 375, 75, 375),
                                       QLine(75, 375, 75, 350), QLine(75, 350, 75, 325)};
  // Fatal on a mismatch, because the loop below indexes svg.drawing by the expected size.
  ASSERT_EQ(svg.drawing.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ends(svg.drawing[i]), ends(expected[i])) << i;
  }
  EXPECT_TRUE(svg.frame);
  EXPECT_EQ(svg.title, QStringLiteral("Угол"));
}

// Lines on the field's edges are not part of the grid, so the counts are 499 / cell and 399 / cell
// rounded down. Cell 30 does not divide the field: verticals run from 30 to 480, which is 16, and
// horizontals from 30 to 390, which is 13.
TEST(FieldPicture, TheSvgHasTheGridLinesThatShowInsideTheField) {
  struct Case {
    int cell;
    int vertical;
    int horizontal;
  };
  for (const Case c : {Case{10, 49, 39}, Case{25, 19, 15}, Case{100, 4, 3}, Case{30, 16, 13}}) {
    const DrawnField f(static_cast<std::uint16_t>(c.cell), "");
    const SvgContent svg = parseSvg(files::svgDocument(files::fieldLines(f.world), ""));
    int vertical = 0;
    int horizontal = 0;
    for (const QLine& l : svg.grid) {
      if (l.x1() == l.x2()) {
        ++vertical;
        EXPECT_EQ(l, QLine(l.x1(), 0, l.x1(), 400));
        EXPECT_EQ(l.x1() % c.cell, 0);
      } else {
        ++horizontal;
        EXPECT_EQ(l, QLine(0, l.y1(), 500, l.y1()));
        EXPECT_EQ(l.y1() % c.cell, 0);
      }
    }
    EXPECT_EQ(vertical, c.vertical) << c.cell;
    EXPECT_EQ(horizontal, c.horizontal) << c.cell;
    EXPECT_TRUE(svg.drawing.empty());
  }
}

// Anti-aliasing may grey a pixel beside a line, and a segment's square end reaches one pixel
// past the bitmap's, so each side's ink must lie within one pixel of the other's, and the
// two may differ on only a few pixels.
TEST(FieldPicture, TheSvgRasterizesToTheLinesOfTheBitmap) {
  for (const int cell : {10, 20, 25, 50, 100}) {
    const DrawnField f(static_cast<std::uint16_t>(cell), kWalk);
    ASSERT_FALSE(f.world.drawing().empty());
    const QImage bitmap = f.world.canvas().image();
    const QImage svg = rasterized(files::svgDocument(files::fieldLines(f.world), "t"));
    int missing = 0;
    int extra = 0;
    int different = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) {
        // The three thresholds differ to tolerate anti-aliasing. An SVG pixel of grey 140 is paper
        // in this count, still covers a bitmap pixel beside it (below 160), and is too faint to be
        // extra ink (not below 96).
        if ((qGray(bitmap.pixel(x, y)) < 128) != (qGray(svg.pixel(x, y)) < 128)) ++different;
        if (qGray(bitmap.pixel(x, y)) < 128 && !inkedNear(svg, x, y, 160)) ++missing;
        if (qGray(svg.pixel(x, y)) < 96 && !inkedNear(bitmap, x, y, 128)) ++extra;
      }
    }
    EXPECT_EQ(missing, 0) << "cell " << cell << ": bitmap pixels the SVG does not cover";
    EXPECT_EQ(extra, 0) << "cell " << cell << ": SVG ink where the bitmap has none";
    // Pixel for pixel, only the square ends of the track may differ: a 3-pixel column at
    // each of the walk's few ends. Lines half a pixel off would differ on thousands.
    EXPECT_LE(different, 30) << "cell " << cell;
  }
}

// The control character U+0001 is not allowed in XML 1.0 even as a reference, so it is replaced by
// a question mark, while markup characters and Cyrillic come back unchanged.
TEST(FieldPicture, TheTitleIsEscapedForXml) {
  const DrawnField f(25, "s");
  for (const std::string title : {"a < b & \"c\" > d", "Домик", "x\x01y"}) {
    const SvgContent svg = parseSvg(files::svgDocument(files::fieldLines(f.world), title));
    const QString expected =
        title == "x\x01y" ? QStringLiteral("x?y") : QString::fromStdString(title);
    EXPECT_EQ(svg.title, expected);
    // The single step must still be found, so the title has not disturbed the markup after it.
    EXPECT_EQ(svg.drawing.size(), 1u);
  }
}

// Only the last extension of the file name counts, in either case. A dot in a folder name is
// ignored, and ".svg" is a name without an extension.
TEST(FieldPicture, TheFormatFollowsTheExtension) {
  struct Case {
    const char* name;
    std::optional<files::PictureFormat> format;
  };
  const Case cases[] = {{"a.png", files::PictureFormat::kPng},
                        {"a.PNG", files::PictureFormat::kPng},
                        {"dir.svg/a.Svg", files::PictureFormat::kSvg},
                        {"a.svg.png", files::PictureFormat::kPng},
                        {"a.jpg", std::nullopt},
                        {"png", std::nullopt},
                        {".svg", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(files::pictureFormatOf(c.name), c.format) << c.name;
}

// The result has one number per line, 0 for none. Empty lines and lines of spaces make no entry
// and do not advance the count, but a lone tab does.
TEST(EntryNumbers, OnlyLinesThatMakeAnEntryAreNumbered) {
  const std::vector<std::string> lines = {
      cp("программа Дом"), "", "   ", cp("начало"), "\t", cp("  шаг"), cp("конец"), ""};
  EXPECT_EQ(files::entryNumbers(lines), (std::vector<int>{1, 0, 0, 2, 3, 4, 5, 0}));
}

// Every file the exports write: a failed write reports itself and leaves no file cut short.
class FailedExport : public testing_support::WorkDirTest {
 protected:
  const DrawnField field_{25, kWalk};
  // Each name serves as both file extension and failure label. The lambdas read field_ through
  // this when called.
  const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> writers_ = {
      {"png",
       [this](const fs::path& p) {
         files::saveFieldPicture(p, files::PictureFormat::kPng, field_.world, "t");
       }},
      {"svg",
       [this](const fs::path& p) {
         files::saveFieldPicture(p, files::PictureFormat::kSvg, field_.world, "t");
       }},
      {"pdf", [this](const fs::path& p) {
         files::savePdf(p, files::printoutOf("t", field_.world, field_.text),
                        files::standardPageLayout());
       }}};

  // Counts directory entries without descending, so a temporary file left beside the target is
  // noticed.
  std::size_t filesIn(const fs::path& dir) const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
};

TEST_F(FailedExport, IntoAFolderThatIsNotThereFailsAndWritesNothing) {
  for (const auto& [name, write] : writers_) {
    EXPECT_THROW(write(fs::path("missing") / (std::string("p.") + name)), files::IoError) << name;
    EXPECT_EQ(filesIn(work.path()), 0u) << name;
  }
}

// The file size limit stands for a full disk: the write stops halfway.
TEST_F(FailedExport, AWriteCutShortKeepsTheOldFileAndLeavesNothingElse) {
  // By default SIGXFSZ ends the process. Once ignored, a write past the limit fails with an error
  // that the writer can report.
  std::signal(SIGXFSZ, SIG_IGN);
  for (const auto& [name, write] : writers_) {
    const fs::path target = std::string("picture.") + name;
    // A first complete write measures the format's size, so that the limit can be set to half of
    // it.
    write(target);
    const std::string whole = work.read(target);
    ASSERT_GT(whole.size(), 100u) << name;
    work.write(target, "old");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limit = saved;
    // Only the soft limit is lowered: an unprivileged process may raise it again up to the hard
    // limit, but could not restore a lowered hard one.
    limit.rlim_cur = whole.size() / 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    bool threw = false;
    try {
      write(target);
    } catch (const files::IoError&) {
      threw = true;
    }
    // Restored before the checks, so that nothing after the attempt runs under the small limit.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_TRUE(threw) << name;
    EXPECT_EQ(work.read(target), "old") << name;
    EXPECT_EQ(filesIn(work.path()), 1u) << name;
    // The next format must start from an empty folder for its count of one to hold.
    fs::remove(target);
  }
}

}  // namespace
