// The field as the screen shows it, at whatever scale factor the test runs with
// (QT_SCALE_FACTOR; ctest runs this file at 100 %, 125 %, 150 %, 175 % and 200 %): every grid
// line equally thick, and at 100 % exactly the bitmap.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <cmath>
#include <vector>

#include "app/fieldview/field_view.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

struct BlackRun {
  int start;
  int width;
};

std::vector<BlackRun> blackRuns(const QImage& image, int row) {
  std::vector<BlackRun> runs;
  for (int x = 0; x < image.width(); ++x) {
    if ((image.pixel(x, row) & 0xFFFFFF) != 0) continue;
    if (!runs.empty() && runs.back().start + runs.back().width == x) {
      ++runs.back().width;
    } else {
      runs.push_back({x, 1});
    }
  }
  return runs;
}

QImage shownField(app::MainWindow& form) {
  return ui::markerOverlay(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(FieldScale, EveryGridLineIsEquallyThick) {
  testing_support::MainWindow w("25 2", true);
  const QImage shot = shownField(*w.form);
  const qreal ratio = shot.devicePixelRatio();
  SCOPED_TRACE(ratio);
  ASSERT_EQ(shot.size(), QSize(std::lround(500 * ratio), std::lround(400 * ratio)));
  // Columns, along a row where the dotted vertical lines are on (logical y 6 to 8) and no
  // horizontal line runs; then rows, along a column the same way.
  std::vector<BlackRun> columns = blackRuns(shot, static_cast<int>(std::lround(7.5 * ratio)));
  const QImage turned = shot.transformed(QTransform().rotate(90));
  std::vector<BlackRun> rows = blackRuns(turned, static_cast<int>(std::lround(7.5 * ratio)));
  ASSERT_EQ(columns.size(), 2u + 19u) << "frame, 19 grid lines, frame";
  ASSERT_EQ(rows.size(), 2u + 15u);
  const int thickness = columns.front().width;
  EXPECT_EQ(thickness, std::max(1L, std::lround(ratio)));
  for (const std::vector<BlackRun>* runs : {&columns, &rows}) {
    for (const BlackRun& r : *runs) EXPECT_EQ(r.width, thickness) << "at " << r.start;
  }
  // The spacing stays one cell, give or take the rounding to whole pixels.
  for (std::size_t i = 2; i + 1 < columns.size(); ++i) {
    EXPECT_NEAR(columns[i].start - columns[i - 1].start, 25 * ratio, 1.0) << i;
  }
}

TEST(FieldScale, StepsAreEquallyThickAndAtOneToOneTheScreenIsTheBitmap) {
  testing_support::MainWindow w("50 1", true);
  app::MainWindow& form = *w.form;
  for (int i = 0; i < 3; ++i) form.step();
  form.turn();
  for (int i = 0; i < 2; ++i) form.step();
  QImage shot = shownField(form);
  const qreal ratio = shot.devicePixelRatio();
  SCOPED_TRACE(ratio);
  // Down a column through the horizontal steps, between the dots of the horizontal grid lines:
  // the frame, one band as wide as a step, the frame.
  const QImage turned = shot.transformed(QTransform().rotate(90));
  const std::vector<BlackRun> runs =
      blackRuns(turned, static_cast<int>(std::lround(124.5 * ratio)));
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].width, std::max(3, static_cast<int>(std::lround(3 * ratio))));
  if (ratio == 1.0) {
    // The marker aside, the screen shows the bitmap pixel for pixel.
    form.fieldRedrawn();
    EXPECT_EQ(shownField(form), form.world().canvas().image());
  }
}

}  // namespace
