// The main window on the screens of classrooms (the test main gives the offscreen platform
// screens of these sizes side by side), at 1 and at "Крупно" 2, and with whatever
// QT_SCALE_FACTOR ctest runs it with: the window inside the screen's free area, and the field,
// "Выполнить" and the start of the error line in view.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>

#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

QScreen* screenNamed(const char* name) {
  for (QScreen* s : QGuiApplication::screens()) {
    if (s->name() == QLatin1String(name)) return s;
  }
  ADD_FAILURE() << "no screen " << name;
  return QGuiApplication::primaryScreen();
}

// Where the pupil can see all of w: inside its window, and inside the scroll area's view when
// the window scrolls.
bool wholeInView(const QWidget& w, const QRect& part) {
  const QRect inWindow(w.mapTo(w.window(), part.topLeft()), part.size());
  if (!w.window()->rect().contains(inWindow)) return false;
  const auto* scroll = w.window()->findChild<QScrollArea*>(QStringLiteral("clientScroll"));
  if (scroll == nullptr) return true;
  const QWidget* view = scroll->viewport();
  return QRect(view->mapTo(w.window(), QPoint(0, 0)), view->size()).contains(inWindow);
}

std::string rectText(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height());
}

TEST(WindowFit, TheWindowAndTheWorkStayOnEveryClassroomScreen) {
  for (const char* name : {"1024x768", "1280x800", "1366x768", "1920x1080"}) {
    for (const qreal zoom : {1.0, 1.5, 2.0}) {
      testing_support::MainWindow w("25 2");
      app::MainWindow& form = *w.form;
      const QRect area = screenNamed(name)->availableGeometry();
      SCOPED_TRACE(std::string(name) + " zoom " + std::to_string(zoom) + " free area " +
                   rectText(area));
      form.move(area.topLeft() + QPoint(3, 108));
      form.show();
      form.setViewScale(zoom);
      EXPECT_GE(form.viewScale(), 1.0);
      EXPECT_LE(form.viewScale(), zoom);
      EXPECT_TRUE(area.contains(form.frameGeometry())) << rectText(form.frameGeometry());
      // The work fits wherever the screen has room for it at all (at QT_SCALE_FACTOR=2, only
      // the largest screen): then it is in view; else at least the field's top left corner.
      const bool roomForTheWork = area.width() >= 800 && area.height() >= 540;
      const QWidget* fieldView = ui::fieldView(form);
      if (roomForTheWork) {
        EXPECT_TRUE(wholeInView(*fieldView, fieldView->rect()));
        EXPECT_TRUE(wholeInView(*ui::runButton(form), ui::runButton(form)->rect()));
        const QLineEdit* errorLine = ui::errorLine(form);
        EXPECT_TRUE(wholeInView(*errorLine, QRect(0, 0, 200, errorLine->height())));
      } else {
        EXPECT_TRUE(wholeInView(*fieldView, QRect(0, 0, 100, 100)));
      }
    }
  }
}

TEST(WindowFit, LargeViewGrowsAsFarAsTheScreenAllowsAndThenGoesBackToOne) {
  testing_support::MainWindow w("25 2");
  app::MainWindow& form = *w.form;
  const QRect area = screenNamed("1366x768")->availableGeometry();
  form.move(area.topLeft());
  form.show();
  form.setViewScale(1);
  if (area.height() < 768) {
    // A scaled screen (QT_SCALE_FACTOR=2): the window scrolls at 1 already, so "Крупно" has
    // no larger scale to go to and the window stays on the screen.
    form.cycleLargeView();
    EXPECT_DOUBLE_EQ(form.viewScale(), 1.0);
    EXPECT_TRUE(area.contains(form.frameGeometry())) << rectText(form.frameGeometry());
    EXPECT_NE(form.findChild<QScrollArea*>(QStringLiteral("clientScroll")), nullptr);
    return;
  }
  // 1.5 would make the window 1370 pixels wide: the scale stops at the hundredth that fits.
  form.cycleLargeView();
  EXPECT_DOUBLE_EQ(form.viewScale(), 1.49);
  EXPECT_TRUE(area.contains(form.frameGeometry())) << rectText(form.frameGeometry());
  // 2 would stop at the same scale, so the next press goes back to 1 rather than nowhere.
  form.cycleLargeView();
  EXPECT_DOUBLE_EQ(form.viewScale(), 1.0);
  EXPECT_EQ(form.findChild<QScrollArea*>(QStringLiteral("clientScroll")), nullptr);
}

}  // namespace
