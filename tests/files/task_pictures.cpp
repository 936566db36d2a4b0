/*
 * Turns a reference solution into a task picture and measures how far two pictures differ. A
 * reference is stripped of its marker, run as a project in a temporary folder, and its PNG is
 * loaded, scaled and made grey. Failures are reported through the returned values, not by
 * exceptions: a run that breaks off early keeps exit code -1 and a null field.
 */
#include "task_pictures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "files/task_places.h"

namespace task_pictures {

Run runSolution(const QString& zoltRun, const QString& reference) {
  Run run;
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("field.png"));
  // zolt-run takes projects; a reference holds one after its marker line.
  QFile in(reference);
  if (!in.open(QIODevice::ReadOnly)) return run;
  const QByteArray bytes = in.readAll();
  const QByteArray marker(files::kReferenceMarker.data(),
                          static_cast<qsizetype>(files::kReferenceMarker.size()));
  if (!bytes.startsWith(marker)) return run;
  const QString project = dir.filePath(QStringLiteral("solution.zlt"));
  QFile out(project);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes.mid(marker.size())) < 0) return run;
  // The project must be flushed to disk before the process opens it.
  out.close();
  QProcess process;
  process.start(zoltRun, {QStringLiteral("--png"), png, project});
  if (!process.waitForFinished(60000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  // Loaded now, because the folder goes when dir leaves scope.
  run.field = QImage(png);
  return run;
}

QImage fitToBox(const QImage& field) {
  // The proportions are kept, so a 400 x 400 field becomes 233 x 233.
  return field.scaled(235, 233, Qt::KeepAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_Grayscale8);
}

bool storePicture(const QImage& picture, const QString& path) {
  if (path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
    QList<QRgb> grey;
    // Entry i is grey level i, so grey bytes serve unchanged as palette indexes.
    for (int i = 0; i < 256; ++i) grey.append(qRgb(i, i, i));
    QImage indexed(picture.size(), QImage::Format_Indexed8);
    indexed.setColorTable(grey);
    const QImage g = picture.convertToFormat(QImage::Format_Grayscale8);
    // Copied row by row, since rows may end in padding.
    for (int y = 0; y < g.height(); ++y) {
      std::copy_n(g.constScanLine(y), g.width(), indexed.scanLine(y));
    }
    return indexed.save(path, "BMP");
  }
  return picture.convertToFormat(QImage::Format_Grayscale8).save(path, "JPEG", 90);
}

Difference difference(const QImage& a, const QImage& b) {
  const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
  const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
  Difference d;
  double sum = 0;
  for (int y = 0; y < ga.height(); ++y) {
    for (int x = 0; x < ga.width(); ++x) {
      const int diff = std::abs(int{ga.constScanLine(y)[x]} - int{gb.constScanLine(y)[x]});
      d.largest = std::max(d.largest, diff);
      sum += diff;
    }
  }
  // The floor of 1 gives empty pictures a mean of 0 instead of a division by zero.
  d.mean = sum / std::max(1, ga.width() * ga.height());
  return d;
}

}  // namespace task_pictures
