/*
 * Builds the real main window over good, odd, missing and refused size.ini files and checks that
 * its controls, editor, field and marker agree on the outcome. The fixture writes the file before
 * it creates the window, so those bytes decide the start; a file rewritten later counts once
 * resetProject() runs. Layouts are compared as a whole through layoutOf() and the program through
 * editorLines(). The windows are not shown here, so the tests use click() and direct calls instead
 * of key presses.
 */
#include "app/window/main_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/fieldview/field_view.h"
#include "field/marker.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

// Which controls are shown, and whether the editor is read-only.
struct Layout {
  // Filled by position in layoutOf() and in the tables, and all of one type: a changed order still
  // compiles but swaps the meanings.
  bool step, turn, jump, run, errorLine, readOnly;
};

// isHidden() tells a control's own state; isVisible() would be false for all of them while the
// window is not shown.
Layout layoutOf(const app::MainWindow& f) {
  return {!ui::stepButton(f)->isHidden(), !ui::turnButton(f)->isHidden(),
          !ui::jumpButton(f)->isHidden(), !ui::runButton(f)->isHidden(),
          !ui::errorLine(f)->isHidden(),  ui::programEditor(f)->isReadOnly()};
}

bool operator==(const Layout& a, const Layout& b) {
  return a.step == b.step && a.turn == b.turn && a.jump == b.jump && a.run == b.run &&
         a.errorLine == b.errorLine && a.readOnly == b.readOnly;
}

const QStringList kResetProgram = {"программа 123", "начало", "конец"};

QStringList editorLines(const app::MainWindow& f) {
  return ui::programEditor(f)->toPlainText().split(QLatin1Char('\n'));
}

// start follows from cell in a field 500 wide and 400 high: x is cell, y is 400 - cell, so 25
// gives (25, 375).
struct ModeCase {
  const char* settings;
  std::uint16_t cell;
  QPoint start;
  Layout layout;
};

TEST(MainWindow, ComesUpLaidOutForTheModeOfTheSettingsFile) {
  // Blanks, tabs or a line end may part the two numbers, and $ marks a hexadecimal one: $14 is 16
  // + 4 = 20.
  const ModeCase cases[] = {
      {"25 1", 25, {25, 375}, {true, true, true, false, true, true}},
      {"100 2", 100, {100, 300}, {false, false, false, true, true, false}},
      {"10\r\n2", 10, {10, 390}, {false, false, false, true, true, false}},
      {"  50\t\t1  ", 50, {50, 350}, {true, true, true, false, true, true}},
      {"$14 1", 20, {20, 380}, {true, true, true, false, true, true}},
  };
  for (const ModeCase& c : cases) {
    testing_support::MainWindow w(c.settings);
    auto& form = *w.form;
    auto& dialogs = w.dialogs;
    EXPECT_TRUE(dialogs.errors.isEmpty()) << c.settings;
    EXPECT_EQ(form.world().cellSize(), c.cell);
    EXPECT_EQ(form.world().penPos(), c.start) << c.settings;
    EXPECT_EQ(form.world().heading(), field::Heading::kRight);
    EXPECT_TRUE(layoutOf(form) == c.layout) << c.settings;
    EXPECT_EQ(editorLines(form), kResetProgram);
    EXPECT_EQ(ui::markerOverlay(form)->polygon(),
              field::shownMarkerPolygon(c.cell, c.start.x(), c.start.y(), field::Heading::kRight));
  }
}

TEST(MainWindow, AnotherModeValueKeepsThePreviousLayoutButResetsTheField) {
  testing_support::MainWindow w("100 2");
  auto& form = *w.form;
  auto& dir = w.dir;
  form.runProgram();
  form.finishRunNow();
  // 3 is neither mode, so the layout of mode 2 stays, yet the new cell of 50 counts: y is 400 - 50
  // = 350.
  dir.write("size.ini", "50 3");
  form.resetProject();
  EXPECT_TRUE(layoutOf(form) == (Layout{false, false, false, true, true, false}));
  EXPECT_EQ(form.world().penPos(), QPoint(50, 350));
}

TEST(MainWindow, MissingSettingsFileIsReportedAndTheWindowStillComesUp) {
  testing_support::MainWindow w(nullptr);
  auto& form = *w.form;
  auto& dialogs = w.dialogs;
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0],
            QStringLiteral("Не удалось прочитать настройки \"%1\": такого файла или папки нет.")
                .arg(QString::fromStdString(
                    testing_support::utf8Of(w.dir.path() / testing_support::u8path("size.ini")))));
  EXPECT_EQ(editorLines(form), kResetProgram);
  EXPECT_TRUE(layoutOf(form) == (Layout{true, true, true, true, false, false}));
  const QImage& field = form.world().canvas().image();
  EXPECT_EQ(field.pixel(0, 0), qRgb(255, 255, 255)) << "no grid is drawn";
  EXPECT_FALSE(ui::markerOverlay(form)->polygon());
}

TEST(MainWindow, SettingsItCannotUseAreRefusedAndChangeNothing) {
  testing_support::MainWindow w("25 1");
  auto& form = *w.form;
  auto& dialogs = w.dialogs;
  auto& dir = w.dir;
  // Moves the pen off its start at (25, 375), so a reset that went through after all would show.
  form.step();
  for (const char* bad : {"abc 1", "", "0 2", "65536 2", "500 2"}) {
    dir.write("size.ini", bad);
    dialogs.errors.clear();
    form.guarded([&] { form.resetProject(); });
    ASSERT_EQ(dialogs.errors.size(), 1) << bad;
    EXPECT_TRUE(dialogs.errors[0].endsWith('.'));
    EXPECT_EQ(form.world().cellSize(), 25) << bad;
    EXPECT_EQ(form.world().workingMode(), field::WorkingMode::kManual) << bad;
    EXPECT_EQ(form.world().penPos(), QPoint(50, 375)) << "the field stays as it was";
  }
  // The list is cleared in each round, so this is the message for the last entry, "500 2".
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("Размер ячейки 500")));
}

TEST(MainWindow, ResetTwiceIsResetOnce) {
  testing_support::MainWindow w("20 1");
  auto& form = *w.form;
  form.step();
  form.turn();
  form.resetProject();
  // A deep copy, which the second reset cannot draw over.
  const QImage once = form.world().canvas().image().copy();
  form.resetProject();
  EXPECT_EQ(form.world().canvas().image(), once);
  EXPECT_EQ(editorLines(form), kResetProgram);
  EXPECT_EQ(form.world().heading(), field::Heading::kRight);
}

TEST(MainWindow, ButtonsDrawRecordAndMoveTheMarker) {
  testing_support::MainWindow w("25 1");
  auto& form = *w.form;
  ui::stepButton(form)->click();
  EXPECT_EQ(editorLines(form), (QStringList{"программа 123", "начало", "шаг", "конец"}));
  EXPECT_EQ(ui::markerOverlay(form)->polygon(),
            field::markerPolygon(25, 50, 375, field::Heading::kRight));
  ui::turnButton(form)->click();
  EXPECT_EQ(ui::markerOverlay(form)->polygon(),
            field::markerPolygon(25, 50, 375, field::Heading::kUp));
  // The first turn went from right to up; two more pass left and end facing down.
  for (int i = 0; i < 2; ++i) ui::turnButton(form)->click();
  ui::jumpButton(form)->click();  // facing down from the bottom row: the edge
  EXPECT_EQ(form.world().penPos(), QPoint(50, 375));
  EXPECT_EQ(ui::markerOverlay(form)->polygon(),
            field::markerPolygon(25, 50, 375, field::Heading::kDown));
  // Three lines of the empty program, one step and three turns make 7: the jump stopped by the
  // edge records nothing.
  EXPECT_EQ(editorLines(form).size(), 7);
}

TEST(MainWindow, TheMarkerIsNeverDrawnIntoTheField) {
  testing_support::MainWindow w("50 1");
  auto& form = *w.form;
  form.step();
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 500; ++x) {
      const QRgb p = form.world().canvas().image().pixel(x, y);
      ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
    }
  }
  // On screen it is there, green, just ahead of the point.
  const QImage shown = ui::markerOverlay(form)->grab().toImage();
  // The step of 50 took the pen to (100, 350), so this looks 20 pixels to its right.
  EXPECT_EQ(shown.pixelColor(100 + 20, 350), QColor(0, 128, 0));
}

}  // namespace
