// "Для проектора" (F5): the field alone over the whole screen, as large as it fits, following
// every command; F5 or Escape takes it away.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "app/window/projector_view.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

QAction* projectorItem(const app::MainWindow& form) {
  return form.findChild<QAction*>(QStringLiteral("projectorAction"));
}

TEST(Projector, F5ShowsTheFieldOverTheScreenFollowingEveryCommandAndEscapeEndsIt) {
  testing_support::MainWindow w("25 1", true);
  app::MainWindow& form = *w.form;
  ASSERT_NE(projectorItem(form), nullptr);
  EXPECT_EQ(projectorItem(form)->shortcut(), QKeySequence(Qt::Key_F5));
  projectorItem(form)->trigger();
  app::ProjectorView* view = form.projector();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->isVisible());
  EXPECT_EQ(view->geometry(), form.screen()->geometry());
  // As large as the screen allows, kept in proportion and in the middle.
  const QRect place = view->fieldRect();
  const qreal zoom = std::min(view->width() / 500.0, view->height() / 400.0);
  EXPECT_EQ(place.size(), QSize(qRound(500 * zoom), qRound(400 * zoom)));
  EXPECT_EQ(place.center(), view->rect().center());

  // What it shows is the field, every field pixel a block of the screen's (the arrow aside).
  for (int i = 0; i < 4; ++i) form.step();
  const QImage shot = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage& bitmap = form.world().canvas().image();
  int compared = 0;
  for (int y = 2; y < 398; y += 7) {
    for (int x = 2; x < 498; x += 3) {
      if (y > 360) continue;  // the row the steps and the arrow are on, at the bottom
      const QPoint centre =
          place.topLeft() + QPoint(qFloor((x + 0.5) * zoom), qFloor((y + 0.5) * zoom));
      ASSERT_EQ(shot.pixel(centre), bitmap.pixel(x, y)) << x << "," << y;
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
  // The four steps along the bottom row, drawn on the projector too.
  const int row = 375;
  const QPoint onStep = place.topLeft() + QPoint(qFloor(60.5 * zoom), qFloor((row + 0.5) * zoom));
  EXPECT_EQ(shot.pixel(onStep) & 0xFFFFFF, 0u);

  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_FALSE(view->isVisible());
  projectorItem(form)->trigger();
  EXPECT_TRUE(view->isVisible());
  projectorItem(form)->trigger();  // F5 again
  EXPECT_FALSE(view->isVisible());
}

}  // namespace
