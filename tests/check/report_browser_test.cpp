// The class report opened in a real browser, headless, straight from the disk: the page must
// render every row and every drawing with nothing fetched and no script, in the order a teacher
// works through it, and print on A4.
// report_browser_test ZOLT_RUN DATA_DIR SHOT.png; exit 77 (skipped) when there is no chromium.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "lang/cp1251.h"
#include "support/headless_browser.h"

namespace {

constexpr int kSkipped = 77;
int failures = 0;

void expect(bool ok, const QString& what) {
  if (ok) return;
  std::fprintf(stderr, "FAILED: %s\n", qPrintable(what));
  ++failures;
}

bool copy(const QString& from, const QString& to) {
  QFile::remove(to);
  return QFile::copy(from, to);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A library reference as a pupil's project: the bytes after its marker line.
bool copyProjectOf(const QString& reference, const QString& to) {
  QFile f(reference);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  const qsizetype marker = bytes.indexOf('\n');
  return marker >= 0 && writeFile(to, bytes.mid(marker + 1));
}

// Runs the browser on the page with a fresh, empty profile; returns its standard output.
QByteArray browse(const QString& browser, const QTemporaryDir& dir, const QStringList& extra) {
  static int run = 0;
  const testing_support::BrowserRun done = testing_support::runHeadlessBrowser(
      browser, dir.filePath(QStringLiteral("browser%1").arg(++run)), dir.filePath("report.html"),
      extra, 120000);
  expect(done.finished, "the browser did not finish");
  return done.output;
}

// A drawing's frame is a 1-pixel border of exactly #888888 around 200 x 160 pixels: each
// one draws two horizontal runs of that grey, one at its top and one at its bottom.
int thumbnailsIn(const QImage& shot) {
  const QRgb frame = qRgb(0x88, 0x88, 0x88);
  int runs = 0;
  for (int y = 0; y < shot.height(); ++y) {
    int length = 0;
    for (int x = 0; x <= shot.width(); ++x) {
      if (x < shot.width() && shot.pixel(x, y) == frame) {
        ++length;
        continue;
      }
      runs += length >= 195 && length <= 210;
      length = 0;
    }
  }
  return runs / 2;
}

int pixelsLike(const QImage& shot, bool (*like)(QColor)) {
  int n = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) n += like(QColor(shot.pixel(x, y)));
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: report_browser_test ZOLT_RUN DATA_DIR SHOT.png\n");
    return 2;
  }
  const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (browser.isEmpty()) {
    std::printf("skipped: no chromium on PATH (scripts/deps.sh installs it)\n");
    return kSkipped;
  }
  const QString zoltRun = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const QString data = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
  const QString tasks = data + QStringLiteral("/Задачи/");
  const QString references = data + QStringLiteral("/Эталоны/");
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("Задачи"));
  QDir(dir.path()).mkpath(QStringLiteral("Эталоны"));
  QDir(dir.path()).mkpath(QStringLiteral("class"));
  // A run that stops at entry 4, an unclosed loop.
  const std::string syntaxError = lang::utf8ToCp1251(
      "50 2 4\r\nпрограмма Г\r\nначало\r\nшаг\r\nПока впереди не край повторять\r\nконец\r\n");
  const bool laidOut =
      copy(tasks + "Zadacha7.zl", dir.filePath("Задачи/Zadacha7.zl")) &&
      copy(references + "Zadacha7.zle", dir.filePath("Эталоны/Zadacha7.zle")) &&
      copyProjectOf(references + "Zadacha7.zle", dir.filePath("class/anna.zlt")) &&
      copyProjectOf(references + "Zadacha8.zle", dir.filePath("class/boris.zlt")) &&
      copyProjectOf(references + "Zadacha30.zle", dir.filePath("class/vera.zlt")) &&
      writeFile(dir.filePath("class/gleb.zlt"), QByteArray::fromStdString(syntaxError)) &&
      writeFile(dir.filePath("class/dina.zlt"), "no project");
  if (!laidOut) {
    std::fprintf(stderr, "cannot lay out the class folder\n");
    return 1;
  }
  QProcess check;
  check.setWorkingDirectory(dir.path());
  check.start(zoltRun, {"--task", "7", "--html", "report.html", "class"});
  expect(check.waitForFinished(60000) && check.exitCode() == 0, "zolt-run --task 7 --html");

  const QString dom = QString::fromUtf8(browse(browser, dir, {"--dump-dom"}));
  expect(dom.contains(QStringLiteral("Решено: 1 из 5")), "the summary in the page");
  expect(dom.contains(QStringLiteral("<p class=\"date\">Проверено ")), "the date");
  expect(dom.contains(QStringLiteral("<p class=\"task\">Нарисуй лесенку")), "the task's text");
  // The files that need help first: unreadable, stopped with an error, wrong; solved last.
  QStringList names;
  const QRegularExpression name(QStringLiteral("<td class=\"name\">([^<]*)</td>"));
  for (auto it = name.globalMatch(dom); it.hasNext();) names << it.next().captured(1);
  expect(names == QStringList({"dina", "gleb", "boris", "vera", "anna"}),
         "rows in order, found " + names.join(','));
  expect(dom.count(QStringLiteral("<svg class=\"thumb pupil\"")) == 4, "four pupils' drawings");
  expect(dom.count(QStringLiteral("<svg class=\"thumb reference\"")) == 1, "the reference once");
  // Every reason in Russian, the unreadable file's included.
  expect(dom.contains(QStringLiteral("первая строка не начинается с двух чисел")),
         "the unreadable file's reason in Russian");
  expect(!dom.contains(QStringLiteral("Invalid")), "no English reason");
  // The line at fault marked with its entry number and its message; solved rows show no
  // program, the others do, with the cell size.
  const QRegularExpression fault(
      QStringLiteral("<li class=\"fault\"><span class=\"entry\">(\\d+)</span><code>([^<]*)</code>"
                     "<div class=\"message\">(\\[Ошибка[^<]*)</div>"));
  const QRegularExpressionMatch faultLine = fault.match(dom);
  expect(faultLine.hasMatch(), "a marked line at fault");
  expect(faultLine.captured(3).contains(QStringLiteral("№%1").arg(faultLine.captured(1))),
         "the message names the marked entry: " + faultLine.captured(3));
  expect(dom.count(QStringLiteral("<ol class=\"program\">")) == 3, "programs of the unsolved");
  expect(dom.count(QStringLiteral("<div class=\"cell\">клетка 50</div>")) == 4, "cell sizes");

  const QString shotPath = QString::fromLocal8Bit(argv[3]);
  QFile::remove(shotPath);
  browse(browser, dir, {"--window-size=1200,3000", "--screenshot=" + shotPath});
  const QImage shot = QImage(shotPath).convertToFormat(QImage::Format_RGB32);
  expect(!shot.isNull(), "a screenshot");
  const int thumbnails = thumbnailsIn(shot);
  expect(thumbnails == 5, QStringLiteral("5 drawings on the screen, found %1").arg(thumbnails));
  // Missing segments in blue, extra ones in red: boris's drawing has both.
  expect(pixelsLike(shot, [](QColor c) { return c.blue() > 200 && c.red() < 100; }) > 50,
         "blue marks on the screen");
  expect(pixelsLike(shot, [](QColor c) { return c.red() > 180 && c.green() < 90; }) > 50,
         "red marks on the screen");

  // Printed: A4 pages.
  const QString pdf = dir.filePath("report.pdf");
  browse(browser, dir, {"--no-pdf-header-footer", "--print-to-pdf=" + pdf});
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (!pdfinfo.isEmpty()) {
    QProcess info;
    info.start(pdfinfo, {pdf});
    info.waitForFinished(60000);
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    expect(out.contains(QStringLiteral("(A4)")), "printed on A4: " + out);
  }
  std::printf("%s: %s, screenshot %s\n", failures == 0 ? "passed" : "failed", qPrintable(browser),
              qPrintable(shotPath));
  return failures == 0 ? 0 : 1;
}
