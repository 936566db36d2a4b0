#include "files/export/printout.h"

#include <QBuffer>
#include <QDate>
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
// reads like a school exercise book. The head's rows are smaller print on the same pitch.
constexpr double kMarginMm = 15;
constexpr double kTitleMm = 10;
constexpr double kGapMm = 6;
constexpr double kRowMm = 4.5;
constexpr double kNumberColumnMm = 12;
constexpr double kNumberGapMm = 3;
constexpr double kHeadGapMm = 3;
constexpr double kFootMm = 6;
constexpr int kTitlePoints = 14;
constexpr int kProgramPoints = 10;
constexpr int kHeadPoints = 9;
// The first page gives a long task text and verdict this many rows; later pages one each.
constexpr int kFirstPageTaskRows = 4;
constexpr int kFirstPageVerdictRows = 3;
// A row count that comes out whole in millimetres must not lose a row to rounding.
constexpr double kRowSlack = 1e-6;

// The drawing fills the page's width unless the page is too short for it (landscape).
QSizeF pictureSizeMm(QSizeF printable, const FieldLines& picture, double headMm) {
  const double scale =
      std::min(printable.width() / picture.width,
               (printable.height() - headMm - kFootMm - kTitleMm - kGapMm) / picture.height);
  return QSizeF(picture.width * std::max(scale, 0.0), picture.height * std::max(scale, 0.0));
}

int rowsIn(double heightMm) {
  return std::max(0, static_cast<int>(std::floor(heightMm / kRowMm + kRowSlack)));
}

QFont sansFont(int points) {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(points);
  return font;
}

QFont titleFont() {
  QFont font = sansFont(kTitlePoints);
  font.setBold(true);
  return font;
}

QFont headFont() { return sansFont(kHeadPoints); }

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

// The task and the verdict as the head prints them: one paragraph each, the verdict's own
// line breaks joined, so that it wraps to the page's width.
QString taskParagraph(const Printout& printout) {
  if (!printout.task) return {};
  QString text = QStringLiteral("Задача №%1").arg(*printout.task);
  const QString taskText = toQString(printout.taskText).simplified();
  if (!taskText.isEmpty()) text += QStringLiteral(". ") + taskText;
  return text;
}

QString verdictParagraph(const Printout& printout) {
  const QString verdict = toQString(printout.verdict).simplified();
  return verdict.isEmpty() ? QString() : QStringLiteral("Проверка: ") + verdict;
}

// One paragraph of the head: the rows it takes on the first page, where it may wrap, and on
// the pages after it, where it is one row cut short.
struct HeadParagraph {
  QString text;
  int firstPageRows = 0;
};

class PagePainter {
 public:
  PagePainter(QPagedPaintDevice& device, const Printout& printout)
      : device_(device),
        printout_(printout),
        scale_(device),
        font_(programFont()),
        headFont_(headFont()) {
    if (!painter_.begin(&device_)) {
      throw IoError(lang::utf8ToCp1251("Не удалось начать печать"));
    }
    printable_ = scale_.toMm(QSizeF(device_.width(), device_.height()));
    task_ = paragraph(taskParagraph(printout_), kFirstPageTaskRows);
    verdict_ = paragraph(verdictParagraph(printout_), kFirstPageVerdictRows);
  }

  int paint() {
    const double firstHead = headMm(true);
    const double followingHead = headMm(false);
    const QSizeF picture = pictureSizeMm(printable_, printout_.picture, firstHead);
    const int firstRows =
        rowsIn(printable_.height() - firstHead - kTitleMm - picture.height() - kGapMm - kFootMm);
    const int followingRows = std::max(1, rowsIn(printable_.height() - followingHead - kFootMm));
    const auto lineCount = static_cast<int>(printout_.lines.size());
    const int pages =
        1 +
        (lineCount <= firstRows ? 0 : (lineCount - firstRows + followingRows - 1) / followingRows);

    const std::vector<int> numbers = entryNumbers(printout_.lines);
    int page = 1;
    double top = paintFrame(page, pages);
    top = paintTitleAndDrawing(top, picture);
    int onPage = firstRows;
    for (std::size_t i = 0; i < printout_.lines.size(); ++i) {
      if (onPage == 0) {
        if (!device_.newPage())
          throw IoError(lang::utf8ToCp1251("Не удалось начать новую страницу"));
        top = paintFrame(++page, pages);
        onPage = followingRows;
      }
      paintRow(top, numbers[i], printout_.lines[i]);
      top += kRowMm;
      --onPage;
    }
    painter_.end();
    return pages;
  }

 private:
  double widthUnits() const { return scale_.x(printable_.width()); }

  HeadParagraph paragraph(const QString& text, int maxRows) const {
    if (text.isEmpty()) return {};
    const QFontMetricsF metrics(headFont_, &device_);
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, widthUnits(), 1e9),
                                               Qt::AlignLeft | Qt::TextWordWrap, text);
    const int rows = static_cast<int>(std::ceil(needed.height() / metrics.lineSpacing() - 0.01));
    return HeadParagraph{text, std::clamp(rows, 1, maxRows)};
  }

  int headRows(bool firstPage) const {
    const auto rowsOf = [&](const HeadParagraph& p) {
      if (p.text.isEmpty()) return 0;
      return firstPage ? p.firstPageRows : 1;
    };
    return 1 + rowsOf(task_) + rowsOf(verdict_);
  }

  double headMm(bool firstPage) const { return headRows(firstPage) * kRowMm + kHeadGapMm; }

  // The head and the foot of a page; returns where the page's own content starts, in
  // millimetres from the top.
  double paintFrame(int page, int pages) {
    const bool firstPage = page == 1;
    painter_.setFont(headFont_);
    painter_.setPen(Qt::black);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    const QRectF firstRow(0, 0, widthUnits(), scale_.y(kRowMm));
    const QString date = toQString(printout_.date);
    const QFontMetricsF metrics(headFont_, &device_);
    const double dateWidth =
        date.isEmpty() ? 0 : metrics.horizontalAdvance(date) + scale_.x(kGapMm);
    if (!printout_.fileName.empty()) {
      const QString file = QStringLiteral("Файл: ") + toQString(printout_.fileName);
      painter_.drawText(firstRow, flags | Qt::AlignLeft,
                        metrics.elidedText(file, Qt::ElideMiddle, widthUnits() - dateWidth));
    }
    painter_.drawText(firstRow, flags | Qt::AlignRight, date);
    double top = kRowMm;
    for (const HeadParagraph* p : {&task_, &verdict_}) {
      if (p->text.isEmpty()) continue;
      const int rows = firstPage ? p->firstPageRows : 1;
      const QRectF box(0, scale_.y(top), widthUnits(), scale_.y(rows * kRowMm));
      if (rows == 1) {
        painter_.drawText(box, flags | Qt::AlignLeft,
                          metrics.elidedText(p->text, Qt::ElideRight, widthUnits()));
      } else {
        // A text longer than its rows is cut at the last row, not printed over the title.
        painter_.save();
        painter_.setClipRect(box);
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, p->text);
        painter_.restore();
      }
      top += rows * kRowMm;
    }
    const double ruleY = scale_.y(top + kHeadGapMm / 2);
    painter_.drawLine(QPointF(0, ruleY), QPointF(widthUnits(), ruleY));
    const double footTop = scale_.y(printable_.height() - kFootMm);
    painter_.drawText(QRectF(0, footTop, widthUnits(), scale_.y(kFootMm)),
                      Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                      QStringLiteral("стр. %1 из %2").arg(page).arg(pages));
    painter_.setFont(font_);
    return top + kHeadGapMm;
  }

  // The title and the drawing from topMm down; returns where the program starts.
  double paintTitleAndDrawing(double topMm, QSizeF size) {
    painter_.setFont(titleFont());
    painter_.drawText(QRectF(0, scale_.y(topMm), widthUnits(), scale_.y(kTitleMm)),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      toQString(printout_.title));
    painter_.save();
    painter_.translate(0, scale_.y(topMm + kTitleMm));
    painter_.scale(scale_.x(size.width()) / printout_.picture.width,
                   scale_.y(size.height()) / printout_.picture.height);
    paintFieldLines(painter_, printout_.picture);
    painter_.restore();
    painter_.setFont(font_);
    return topMm + kTitleMm + size.height() + kGapMm;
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
    const double width = widthUnits() - left;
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
  QFont headFont_;
  QPainter painter_;
  QSizeF printable_;
  HeadParagraph task_;
  HeadParagraph verdict_;
};

}  // namespace

Printout printoutOf(const std::string& title, const field::World& world,
                    const field::ProgramText& text) {
  Printout printout;
  printout.title = title;
  printout.picture = fieldLines(world);
  printout.date = printedDate();
  for (int i = 0; i < text.count(); ++i) printout.lines.push_back(text.line(i));
  return printout;
}

std::string printedDate() {
  return toCoreText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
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
