#pragma once
// The task pictures are drawn from the reference solutions: zolt-run draws the field, and the
// field is scaled to fit the 235 x 233 picture box. The library test and the tool that
// regenerates the pictures share these steps, so they cannot disagree.
#include <QImage>
#include <QString>

namespace task_pictures {

inline constexpr int kTaskCount = 41;

struct Run {
  int exitCode = -1;
  QString output;  // zolt-run's JSON line
  QImage field;
};

// Runs zolt-run --png on the project a reference file holds; field is null when no picture
// came out (or the file is no reference).
Run runSolution(const QString& zoltRun, const QString& reference);

QImage fitToBox(const QImage& field);

// Writes the picture in the format its extension names (bmp: 8-bit grey palette; jpg).
bool storePicture(const QImage& picture, const QString& path);

// Largest and mean difference of the grey levels of two pictures of the same size.
struct Difference {
  int largest = 0;
  double mean = 0;
};
Difference difference(const QImage& a, const QImage& b);

}  // namespace task_pictures
