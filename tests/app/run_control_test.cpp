// Runs the pupil controls, driven as a pupil would while the run is under way: a stop part-way
// through a long program, a close during a run, every command locked and unlocked again, and a
// step-by-step run that shows each line on its own editor line.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>

#include "app/field_view.h"
#include "app/main_window.h"
#include "field/marker.h"
#include "main_window_fixture.h"
#include "support/cp.h"

namespace {

QAction* item(app::MainWindow& form, const char* name) {
  return form.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

// Safe during a run; every other command of the menu is locked while one is under way.
const QStringList kUsableItems = {"aboutAction",        "helpAction",      "nextLineAction",
                                  "speedNoDelayAction", "speedFastAction", "speedSlowAction",
                                  "speedStepsAction"};

struct Controls {
  bool locked;     // every other menu item and the manual buttons disabled, the editor read-only
  bool unlocked;   // every other menu item and the manual buttons enabled
  bool stoppable;  // the stop item enabled, the run button says "Стоп"
  bool usable;     // help, about and the speed stay enabled
};

Controls controlsOf(app::MainWindow& form) {
  bool locked = form.programEditor->isReadOnly();
  bool unlocked = true;
  bool usable = true;
  int lockedItems = 0;
  for (QAction* a : form.menuBar()->findChildren<QAction*>()) {
    if (a->isSeparator() || a->objectName().isEmpty() || a->objectName() == "stopAction") continue;
    if (kUsableItems.contains(a->objectName())) {
      usable = usable && a->isEnabled();
    } else {
      locked = locked && !a->isEnabled();
      unlocked = unlocked && a->isEnabled();
      ++lockedItems;
    }
  }
  // Save, save as, load, new, settings, run, undo, 41 tasks and "no task" at least.
  EXPECT_GE(lockedItems, 49);
  for (QPushButton* b : {form.stepButton, form.turnButton, form.jumpButton}) {
    locked = locked && !b->isEnabled();
    unlocked = unlocked && b->isEnabled();
  }
  const bool stoppable =
      item(form, "stopAction")->isEnabled() && form.runButton->text() == QStringLiteral("Стоп");
  return {locked, unlocked, stoppable, usable};
}

bool operator==(const Controls& a, const Controls& b) {
  return a.locked == b.locked && a.unlocked == b.unlocked && a.stoppable == b.stoppable &&
         a.usable == b.usable;
}

constexpr Controls kIdle{false, true, false, true};
constexpr Controls kRunning{true, false, true, true};

// Loads bench/data/stress.zlt (200,000 steps at cell 10) into a program-mode window. Its run
// lasts far longer than the interval after which a run first handles events, so a zero timer
// set before the run fires part-way through it, however fast the machine.
void loadStress(testing_support::MainWindow& w) {
  w.dialogs.openChoice = QStringLiteral(ZOLT_BENCH_DATA "/stress.zlt");
  w.dialogs.answers.push_back(true);  // "unsaved data will be lost"
  w.form->load();
  ASSERT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join(' ').toStdString();
}

int blackPixels(const app::MainWindow& form) {
  const QImage& image = form.world().canvas().image();
  int n = 0;
  for (int y = 1; y < image.height() - 1; ++y) {
    for (int x = 1; x < image.width() - 1; ++x) n += image.pixel(x, y) == 0xFF000000 ? 1 : 0;
  }
  return n;
}

TEST(RunControl, StopPartWayKeepsTheDrawingShowsTheMarkerAndUnlocksEverything) {
  testing_support::MainWindow w("10 2");
  app::MainWindow& form = *w.form;
  loadStress(w);
  const int gridPixels = blackPixels(form);
  EXPECT_TRUE(controlsOf(form) == kIdle);

  Controls during{};
  QString typedDuringRun;
  bool refusedCommandRan = false;
  QTimer::singleShot(0, &form, [&] {
    during = controlsOf(form);
    // Nothing re-enters: a command coming through the window's one boundary is refused, a
    // click on a locked control does nothing, the editor takes no typing.
    form.guarded([&] { refusedCommandRan = true; });
    item(form, "newProgramAction")->trigger();
    QTest::keyClicks(form.programEditor, QStringLiteral("x"));
    typedDuringRun = form.programEditor->toPlainText();
    item(form, "stopAction")->trigger();
  });
  const QString before = form.programEditor->toPlainText();
  const auto questionsBefore = w.dialogs.questions.size();
  form.runProgram();

  EXPECT_TRUE(during == kRunning);
  EXPECT_FALSE(refusedCommandRan);
  EXPECT_EQ(typedDuringRun, before);
  EXPECT_EQ(w.dialogs.questions.size(), questionsBefore);  // "Новая программа" never asked
  const QRegularExpression stopped(
      QStringLiteral(R"(^\[Ошибка 21\] В строке №\d+-"Ты остановил программу!"$)"));
  ASSERT_TRUE(stopped.match(form.errorLine->text()).hasMatch())
      << form.errorLine->text().toStdString();
  // Part of the drawing, not all of it and not none of it.
  EXPECT_GT(blackPixels(form), gridPixels);
  const QPoint at = form.world().penPos();
  EXPECT_EQ(form.markerOverlay->polygon(),
            field::markerPolygon(10, at.x(), at.y(), form.world().heading()));
  EXPECT_TRUE(controlsOf(form) == kIdle);
  EXPECT_EQ(form.runButton->text(), QStringLiteral("Выполнить"));
  EXPECT_FALSE(form.programEditor->isReadOnly());
}

TEST(RunControl, EscAndTheRunButtonStopARun) {
  testing_support::MainWindow w("10 2", true);
  app::MainWindow& form = *w.form;
  loadStress(w);
  QTimer::singleShot(0, &form, [&] {
    EXPECT_TRUE(form.running());
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  form.runProgram();
  EXPECT_TRUE(form.errorLine->text().startsWith(QStringLiteral("[Ошибка 21]")));

  QTimer::singleShot(0, &form, [&] { form.runButton->click(); });
  form.runProgram();
  EXPECT_TRUE(form.errorLine->text().startsWith(QStringLiteral("[Ошибка 21]")));
  EXPECT_FALSE(form.running());
}

// Loading a manual-mode project replays it; the replay stops like a run, and manual mode with
// its recording is back afterwards.
TEST(RunControl, TheReplayOfALoadedManualProjectStopsToo) {
  testing_support::MainWindow w("10 1", true);
  app::MainWindow& form = *w.form;
  std::string project = "10 1\r\nпрограмма р\r\nначало\r\n";
  for (int i = 0; i < 3000; ++i) project += "шаг\r\nповорот\r\nповорот\r\n";
  project += "конец\r\n";
  w.dir.write("long.zlt", testing_support::cp(project));
  w.dialogs.openChoice = QStringLiteral("long.zlt");
  w.dialogs.answers.push_back(true);
  QTimer::singleShot(0, &form, [&] { item(form, "stopAction")->trigger(); });
  form.load();
  EXPECT_TRUE(form.errorLine->text().startsWith(QStringLiteral("[Ошибка 21]")));
  EXPECT_EQ(form.world().workingMode(), field::WorkingMode::kManual);
  const int lines = form.programEditor->document()->blockCount();
  form.turn();  // a turn always records; a step may stand at the edge
  EXPECT_EQ(form.programEditor->document()->blockCount(), lines + 1);  // recording again
}

TEST(RunControl, ACloseDuringARunStopsItAndThenCloses) {
  testing_support::MainWindow w("10 2", true);
  app::MainWindow& form = *w.form;
  loadStress(w);
  bool closedAtOnce = true;
  QTimer::singleShot(0, &form, [&] { closedAtOnce = form.close(); });
  form.runProgram();
  EXPECT_FALSE(closedAtOnce);  // the run unwinds first
  EXPECT_TRUE(form.errorLine->text().startsWith(QStringLiteral("[Ошибка 21]")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 2000));
}

// The editor line a run shows as running, -1 for none.
int runningLine(const app::MainWindow& form) {
  return form.programEditor->runningLine().value_or(-1);
}

TEST(RunControl, StepByStepRunsOneLinePerPressEachShownOnItsEditorLine) {
  testing_support::MainWindow w("25 2");
  app::MainWindow& form = *w.form;
  form.programEditor->setPlainText(
      QStringLiteral("программа т\n\nначало\nшаг\n   \nповорот\n\nшаг\nконец"));
  form.setRunSpeed(app::RunSpeed::kStepByStep);

  // Entries 0..4 stand on editor lines 0, 2, 3, 5 and 7.
  const int presses = 4;
  std::vector<int> shown;
  std::vector<QPoint> positions;
  QTimer driver;
  driver.setInterval(5);
  QObject::connect(&driver, &QTimer::timeout, &form, [&] {
    if (!form.waitingForNextLine()) return;
    shown.push_back(runningLine(form));
    positions.push_back(form.world().penPos());
    if (static_cast<int>(shown.size()) <= presses) {
      item(form, "nextLineAction")->trigger();
    } else {
      item(form, "stopAction")->trigger();
    }
  });
  driver.start();
  form.runProgram();
  driver.stop();

  EXPECT_EQ(shown, (std::vector<int>{0, 2, 3, 5, 7}));
  // The step on line 3 ran with the third press; nothing more ran before the stop.
  EXPECT_EQ(positions.back(), QPoint(50, 375));
  EXPECT_EQ(form.world().heading(), field::Heading::kUp);
  EXPECT_EQ(form.errorLine->text(),
            QStringLiteral(R"([Ошибка 21] В строке №5-"Ты остановил программу!")"));
  EXPECT_EQ(runningLine(form), -1);  // the highlight goes with the run
}

TEST(RunControl, TheSpeedIsKeptForTheNextStartOutsideSizeIni) {
  {
    testing_support::MainWindow w("25 2");
    item(*w.form, "speedSlowAction")->trigger();
    EXPECT_EQ(w.form->runSpeed(), app::RunSpeed::kSlow);
  }
  testing_support::MainWindow w("25 2");
  EXPECT_EQ(w.form->runSpeed(), app::RunSpeed::kSlow);
  EXPECT_TRUE(item(*w.form, "speedSlowAction")->isChecked());
  EXPECT_EQ(w.dir.read("size.ini"), "25 2");
  item(*w.form, "speedNoDelayAction")->trigger();
}

}  // namespace
