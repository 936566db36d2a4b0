#include "files/export/printout.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "files/export/entry_numbers.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "files/safe_write.h"
#include "lang/cp1251.h"

namespace files {
namespace {

// Page geometry in millimetres. A row is one program line; 10-point text on a 4.5 mm pitch
// reads like a school exercise book.
constexpr double kMarginMm = 15;
constexpr double kTitleMm = 10;
constexpr double kGapMm = 6;
constexpr double kRowMm = 4.5;
constexpr double kNumberColumnMm = 12;
constexpr double kNumberGapMm = 3;
constexpr int kTitlePoints = 14;
constexpr int kProgramPoints = 10;
// A row count that comes out whole in millimetres must not lose a row to rounding.
constexpr double kRowSlack = 1e-6;

// The drawing fills the page's width unless the page is too short for it (landscape).
QSizeF pictureSizeMm(QSizeF printable, const FieldLines& picture) {
  const double scale = std::min(printable.width() / picture.width,
                                (printable.height() - kTitleMm - kGapMm) / picture.height);
  return QSizeF(picture.width * std::max(scale, 0.0), picture.height * std::max(scale, 0.0));
}

int rowsIn(double heightMm) {
  return std::max(0, static_cast<int>(std::floor(heightMm / kRowMm + kRowSlack)));
}

// Program lines that fit below the title and the drawing on the first page, and on each page
// after it; every page after the first holds at least one.
struct PageRows {
  int first = 0;
  int following = 1;
};

PageRows pageRows(QSizeF printable, const FieldLines& picture) {
  const QSizeF size = pictureSizeMm(printable, picture);
  return PageRows{rowsIn(printable.height() - kTitleMm - size.height() - kGapMm),
                  std::max(1, rowsIn(printable.height()))};
}

QFont titleFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(kTitlePoints);
  font.setBold(true);
  return font;
}

QFont programFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")});
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(kProgramPoints);
  return font;
}

// Millimetres to the device's units.
class Scale {
 public:
  explicit Scale(const QPagedPaintDevice& device)
      : x_(device.logicalDpiX() / 25.4), y_(device.logicalDpiY() / 25.4) {}
  double x(double mm) const { return mm * x_; }
  double y(double mm) const { return mm * y_; }
  QSizeF toMm(QSizeF units) const { return QSizeF(units.width() / x_, units.height() / y_); }

 private:
  double x_;
  double y_;
};

class PagePainter {
 public:
  PagePainter(QPagedPaintDevice& device, const Printout& printout)
      : device_(device), printout_(printout), scale_(device), font_(programFont()) {
    if (!painter_.begin(&device_)) {
      throw IoError(lang::utf8ToCp1251("Не удалось начать печать"));
    }
    printable_ = scale_.toMm(QSizeF(device_.width(), device_.height()));
  }

  int paint() {
    const PageRows rows = pageRows(printable_, printout_.picture);
    double top = paintHeader();
    const std::vector<int> numbers = entryNumbers(printout_.lines);
    int onPage = rows.first;
    int pages = 1;
    for (std::size_t i = 0; i < printout_.lines.size(); ++i) {
      if (onPage == 0) {
        if (!device_.newPage())
          throw IoError(lang::utf8ToCp1251("Не удалось начать новую страницу"));
        ++pages;
        top = 0;
        onPage = rows.following;
      }
      paintRow(top, numbers[i], printout_.lines[i]);
      top += kRowMm;
      --onPage;
    }
    painter_.end();
    return pages;
  }

 private:
  // The title and the drawing; returns where the program starts, in millimetres from the top.
  double paintHeader() {
    painter_.setFont(titleFont());
    painter_.setPen(Qt::black);
    painter_.drawText(QRectF(0, 0, scale_.x(printable_.width()), scale_.y(kTitleMm)),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      toQString(printout_.title));
    const QSizeF size = pictureSizeMm(printable_, printout_.picture);
    painter_.save();
    painter_.translate(0, scale_.y(kTitleMm));
    painter_.scale(scale_.x(size.width()) / printout_.picture.width,
                   scale_.y(size.height()) / printout_.picture.height);
    paintFieldLines(painter_, printout_.picture);
    painter_.restore();
    painter_.setFont(font_);
    return kTitleMm + size.height() + kGapMm;
  }

  void paintRow(double topMm, int number, const std::string& line) {
    const double top = scale_.y(topMm);
    const double height = scale_.y(kRowMm);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (number > 0) {
      painter_.drawText(QRectF(0, top, scale_.x(kNumberColumnMm), height), flags | Qt::AlignRight,
                        QString::number(number));
    }
    const double left = scale_.x(kNumberColumnMm + kNumberGapMm);
    const double width = scale_.x(printable_.width()) - left;
    // A line too long for the page ends in an ellipsis rather than running off the paper.
    const QString text =
        QFontMetricsF(font_, &device_)
            .elidedText(toQString(line), Qt::ElideRight, width, Qt::TextExpandTabs);
    painter_.drawText(QRectF(left, top, width, height), flags | Qt::AlignLeft | Qt::TextExpandTabs,
                      text);
  }

  QPagedPaintDevice& device_;
  const Printout& printout_;
  Scale scale_;
  QFont font_;
  QPainter painter_;
  QSizeF printable_;
};

}  // namespace

Printout printoutOf(const std::string& title, const field::World& world,
                    const field::ProgramText& text) {
  Printout printout{title, fieldLines(world), {}};
  for (int i = 0; i < text.count(); ++i) printout.lines.push_back(text.line(i));
  return printout;
}

QPageLayout standardPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                     QPageLayout::Millimeter);
}

int printOut(QPagedPaintDevice& device, const Printout& printout) {
  return PagePainter(device, printout).paint();
}

std::string pdfBytes(const Printout& printout, const QPageLayout& layout) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(layout);
    writer.setTitle(toQString(printout.title));
    writer.setCreator(QStringLiteral("Zolt"));
    printOut(writer, printout);
  }
  return bytes.toStdString();
}

void savePdf(const std::filesystem::path& fileName, const Printout& printout,
             const QPageLayout& layout) {
  writeFileSafely(fileName, pdfBytes(printout, layout));
}

}  // namespace files
