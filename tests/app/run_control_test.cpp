// Runs the pupil controls, driven as a pupil would while the run is under way: a stop part-way
// through a long program, a close during a run, every command locked and unlocked again, and a
// step-by-step run that shows each line on its own editor line.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/editor/completion_popup.h"
#include "app/fieldview/field_view.h"
#include "app/window/main_window.h"
#include "field/marker.h"
#include "main_window_fixture.h"
#include "support/cp.h"
#include "support/library.h"
#include "support/window_controls.h"

namespace {

QAction* item(app::MainWindow& form, const char* name) {
  return form.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

// Safe during a run; every other command of the menu is locked while one is under way.
const QStringList kUsableItems = {"aboutAction",        "helpAction",        "nextLineAction",
                                  "speedNoDelayAction", "speedFastAction",   "speedSlowAction",
                                  "speedStepsAction",   "inspectorAction",   "largeViewAction",
                                  "projectorAction",    "drawingWordsAction"};

struct Controls {
  bool locked;     // every other menu item and the manual buttons disabled, the editor read-only
  bool unlocked;   // every other menu item and the manual buttons enabled
  bool stoppable;  // the stop item enabled, the run button says "Стоп"
  bool usable;     // help, about and the speed stay enabled
};

Controls controlsOf(app::MainWindow& form) {
  bool locked = ui::programEditor(form)->isReadOnly();
  bool unlocked = true;
  bool usable = true;
  int lockedItems = 0;
  for (QAction* a : form.menuBar()->findChildren<QAction*>()) {
    if (a->isSeparator() || a->objectName().isEmpty() || a->objectName() == "stopAction" ||
        a->objectName() == "pauseAction") {
      continue;
    }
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
  for (QPushButton* b : {ui::stepButton(form), ui::turnButton(form), ui::jumpButton(form)}) {
    locked = locked && !b->isEnabled();
    unlocked = unlocked && b->isEnabled();
  }
  const bool stoppable = item(form, "stopAction")->isEnabled() &&
                         ui::runButton(form)->text() == QStringLiteral("Стоп");
  return {locked, unlocked, stoppable, usable};
}

bool operator==(const Controls& a, const Controls& b) {
  return a.locked == b.locked && a.unlocked == b.unlocked && a.stoppable == b.stoppable &&
         a.usable == b.usable;
}

constexpr Controls kIdle{false, true, false, true};
constexpr Controls kRunning{true, false, true, true};

// Thirty steps, as if loaded: the text counts as saved.
void setThirtySteps(testing_support::MainWindow& w) {
  QString program = QStringLiteral("программа т\nначало\n");
  for (int i = 0; i < 30; ++i) program += QStringLiteral("шаг\n");
  ui::programEditor(*w.form)->setPlainText(program + QStringLiteral("конец"));
  w.form->programMatchesFile();
}

// A run held in a program-mode window with no timer to advance it: F8's step-by-step run of
// its own, after lines of it have run. It waits for the next F8 however long the test takes.
void holdAStepByStepRun(testing_support::MainWindow& w, int lines) {
  setThirtySteps(w);
  for (int i = 0; i <= lines; ++i) w.form->runNextLine();
  ASSERT_TRUE(w.form->running());
}

// The library's tasks and references in the window's working folder.
void copyTasks(const testing_support::MainWindow& w) {
  testing_support::copyLibrary(ZOLT_DATA_DIR, w.dir.path());
}

int blackPixels(const app::MainWindow& form) {
  const QImage& image = form.world().canvas().image();
  int n = 0;
  for (int y = 1; y < image.height() - 1; ++y) {
    for (int x = 1; x < image.width() - 1; ++x) n += image.pixel(x, y) == 0xFF000000 ? 1 : 0;
  }
  return n;
}

// Lets the window's timer advance the run under way until done() holds or the run ends.
bool runUntil(app::MainWindow& form, const std::function<bool()>& done) {
  return QTest::qWaitFor([&] { return !form.running() || done(); }, 20000) && form.running();
}

TEST(RunControl, StopPartWayKeepsTheDrawingShowsTheMarkerAndUnlocksEverything) {
  testing_support::MainWindow w("10 2");
  app::MainWindow& form = *w.form;
  form.setRunSpeed(app::RunSpeed::kSlow);
  const int gridPixels = blackPixels(form);
  EXPECT_TRUE(controlsOf(form) == kIdle);

  // Halfway through: a few lines by F8, then on by itself at "Медленно", its next line far off.
  holdAStepByStepRun(w, 5);
  form.togglePause();
  ASSERT_TRUE(form.running());
  ASSERT_GT(blackPixels(form), gridPixels);
  EXPECT_TRUE(controlsOf(form) == kRunning);
  // Nothing re-enters: a command coming through the window's one boundary is refused, a
  // click on a locked control does nothing, the editor takes no typing.
  bool refusedCommandRan = false;
  form.guarded([&] { refusedCommandRan = true; });
  EXPECT_FALSE(refusedCommandRan);
  const QString before = ui::programEditor(form)->toPlainText();
  const auto questionsBefore = w.dialogs.questions.size();
  item(form, "newProgramAction")->trigger();
  QTest::keyClicks(ui::programEditor(form), QStringLiteral("x"));
  EXPECT_EQ(ui::programEditor(form)->toPlainText(), before);
  EXPECT_EQ(w.dialogs.questions.size(), questionsBefore);  // "Новая программа" never asked
  item(form, "stopAction")->trigger();

  EXPECT_FALSE(form.running());
  const QRegularExpression stopped(
      QStringLiteral(R"(^\[Ошибка 21\] В строке №\d+-"Ты остановил программу!"$)"));
  ASSERT_TRUE(stopped.match(testing_support::errorText(form)).hasMatch())
      << testing_support::errorText(form).toStdString();
  ASSERT_TRUE(form.lesson().state().lastOutcome);
  EXPECT_TRUE(form.lesson().state().lastOutcome->stoppedByPupil());
  // Part of the drawing, not all of it and not none of it.
  EXPECT_GT(blackPixels(form), gridPixels);
  EXPECT_LT(form.world().drawing().size(), 30u);
  const QPoint at = form.world().penPos();
  EXPECT_EQ(ui::markerOverlay(form)->polygon(),
            field::shownMarkerPolygon(10, at.x(), at.y(), form.world().heading()));
  EXPECT_TRUE(controlsOf(form) == kIdle);
  EXPECT_EQ(ui::runButton(form)->text(), QStringLiteral("Выполнить"));
  EXPECT_FALSE(ui::programEditor(form)->isReadOnly());
}

// Every menu item and button that could change the lesson does nothing while a run is held,
// whether it is triggered through its action or clicked: the run goes on undisturbed.
TEST(RunControl, EveryLockedItemAndButtonIsRefusedWhileARunIsHeld) {
  testing_support::MainWindow w("10 2");
  app::MainWindow& form = *w.form;
  holdAStepByStepRun(w, 12);
  ASSERT_GT(form.world().drawing().size(), 0u);
  const QString text = ui::programEditor(form)->toPlainText();
  const auto boxes = w.dialogs.questions.size() + w.dialogs.information.size() +
                     w.dialogs.errors.size() + w.dialogs.proposedNames.size();
  int tried = 0;
  for (QAction* a : form.menuBar()->findChildren<QAction*>()) {
    if (a->isSeparator() || a->menu() != nullptr || a->objectName().isEmpty() ||
        kUsableItems.contains(a->objectName()) || a->objectName() == "stopAction" ||
        a->objectName() == "pauseAction") {
      continue;
    }
    SCOPED_TRACE(a->objectName().toStdString());
    const std::size_t drawn = form.world().drawing().size();
    const QPoint at = form.world().penPos();
    a->trigger();
    ++tried;
    EXPECT_TRUE(form.running());
    EXPECT_EQ(form.world().drawing().size(), drawn);
    EXPECT_EQ(form.world().penPos(), at);
  }
  for (QPushButton* b : {ui::stepButton(form), ui::turnButton(form), ui::jumpButton(form)}) {
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(form.running());
  }
  EXPECT_GE(tried, 49);
  EXPECT_EQ(ui::programEditor(form)->toPlainText(), text);
  EXPECT_EQ(w.dialogs.questions.size() + w.dialogs.information.size() + w.dialogs.errors.size() +
                w.dialogs.proposedNames.size(),
            boxes);
  form.stopRun();
}

// Every way a pupil can write into the program or the task panel does nothing while a run is
// held, the list of completions included: it closes when the run starts and cannot insert.
TEST(RunControl, EveryInputPathLeavesTheTextAloneWhileARunIsHeld) {
  testing_support::MainWindow w("25 2", true);
  app::MainWindow& form = *w.form;
  app::ProgramEditor& editor = *ui::programEditor(form);
  editor.setPlainText(QStringLiteral("программа т\nначало\nшаг\n\nшаг\nконец"));
  // On the empty line, the list open as Ctrl+Space opens it, before the run starts.
  QTextCursor empty(editor.document()->findBlockByNumber(3));
  editor.setTextCursor(empty);
  editor.setFocus();
  editor.completion()->offerAll();
  ASSERT_TRUE(editor.completion()->isOpen());
  form.runNextLine();  // a step-by-step run of its own: held until the next F8
  ASSERT_TRUE(form.running());
  EXPECT_FALSE(editor.completion()->isOpen());

  const QString text = editor.toPlainText();
  const QString task = ui::taskText(form)->toPlainText();
  const QPoint at = form.world().penPos();
  auto keys = [&](QWidget* target, QKeySequence sequence) {
    for (int i = 0; i < sequence.count(); ++i) {
      QTest::keyClick(target, sequence[i].key(), sequence[i].keyboardModifiers());
    }
  };
  auto drop = [](QWidget* target, const QString& dropped) {
    QMimeData data;
    data.setText(dropped);
    const QPoint inside = target->rect().center();
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent dropEvent(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropEvent);
  };
  const std::pair<const char*, std::function<void()>> paths[] = {
      {"typing", [&] { QTest::keyClicks(&editor, QStringLiteral("x 1")); }},
      {"Enter, Backspace, Delete",
       [&] { keys(&editor, QKeySequence(Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete)); }},
      {"paste",
       [&] {
         QApplication::clipboard()->setText(QStringLiteral("шаг"));
         keys(&editor, QKeySequence(Qt::CTRL | Qt::Key_V));
       }},
      {"cut",
       [&] {
         editor.selectAll();
         keys(&editor, QKeySequence(Qt::CTRL | Qt::Key_X));
       }},
      {"undo and redo of the editor",
       [&] {
         keys(&editor, QKeySequence(Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
       }},
      {"a drop", [&] { drop(editor.viewport(), QStringLiteral("шаг")); }},
      {"an input method",
       [&] {
         QInputMethodEvent typed;
         typed.setCommitString(QStringLiteral("шаг"));
         QApplication::sendEvent(&editor, &typed);
       }},
      {"the context menu's items",
       [&] {
         editor.selectAll();
         const std::unique_ptr<QMenu> menu =
             editor.contextMenu(editor.textCursor(), editor.viewport()->rect().center());
         for (QAction* a : menu->actions()) {
           if (a->isEnabled() && !a->isSeparator() && a->menu() == nullptr &&
               a->objectName() != QStringLiteral("helpAtCursorAction")) {
             a->trigger();
           }
         }
       }},
      {"the list of completions",
       [&] {
         editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(3)));
         keys(&editor, QKeySequence(Qt::CTRL | Qt::Key_Space));
         EXPECT_FALSE(editor.completion()->isOpen());
         editor.completion()->offerAll();
         keys(editor.completion()->list(), QKeySequence(Qt::Key_Return));
       }},
      {"the task panel",
       [&] {
         QTest::keyClicks(ui::taskText(form), QStringLiteral("x 1"));
         QApplication::clipboard()->setText(QStringLiteral("шаг"));
         keys(ui::taskText(form), QKeySequence(Qt::CTRL | Qt::Key_V));
         drop(ui::taskText(form)->viewport(), QStringLiteral("шаг"));
       }},
      {"the field's buttons",
       [&] {
         for (QPushButton* b : {ui::stepButton(form), ui::turnButton(form), ui::jumpButton(form)})
           b->click();
       }},
  };
  for (const auto& [name, input] : paths) {
    SCOPED_TRACE(name);
    input();
    EXPECT_TRUE(form.running());
    EXPECT_EQ(editor.toPlainText(), text);
    EXPECT_EQ(ui::taskText(form)->toPlainText(), task);
    EXPECT_EQ(form.world().penPos(), at);
    EXPECT_FALSE(editor.completion()->isOpen());
  }
  form.stopRun();
  // Unlocked, the same list writes again: the lock, not a broken list, kept the text.
  editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(3)));
  editor.completion()->offerAll();
  ASSERT_TRUE(editor.completion()->isOpen());
  keys(editor.completion()->list(), QKeySequence(Qt::Key_Return));
  EXPECT_NE(editor.toPlainText(), text);
}

TEST(RunControl, EscAndTheRunButtonStopARun) {
  testing_support::MainWindow w("10 2", true);
  app::MainWindow& form = *w.form;
  setThirtySteps(w);
  form.runProgram();  // held until the window's timer first ticks
  ASSERT_TRUE(form.running());
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.running());
  EXPECT_TRUE(testing_support::errorText(form).startsWith(QStringLiteral("[Ошибка 21]")));

  holdAStepByStepRun(w, 12);
  ui::runButton(form)->click();
  EXPECT_TRUE(testing_support::errorText(form).startsWith(QStringLiteral("[Ошибка 21]")));
  EXPECT_FALSE(form.running());
}

// Pupils close menus with Esc all the time: during a run it closes the menu, and only a
// second Esc, with nothing open, stops the run.
TEST(RunControl, EscClosesAnOpenMenuFirstAndLeavesTheRunGoing) {
  testing_support::MainWindow w("10 2", true);
  app::MainWindow& form = *w.form;
  holdAStepByStepRun(w, 0);
  QMenu* menu = form.menuBar()->findChild<QMenu*>(QStringLiteral("runMenu"));
  ASSERT_NE(menu, nullptr);
  form.menuBar()->setActiveAction(menu->menuAction());
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
  ASSERT_TRUE(form.running());
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_TRUE(form.running()) << "the Esc was the menu's";
  EXPECT_FALSE(testing_support::errorText(form).startsWith(QStringLiteral("[Ошибка 21]")));
  QApplication::setActiveWindow(&form);
  QTest::keyClick(&form, Qt::Key_Escape);
  QTest::keyClick(&form, Qt::Key_Escape);  // the first may only leave the menu bar
  EXPECT_FALSE(form.running());
  EXPECT_TRUE(testing_support::errorText(form).startsWith(QStringLiteral("[Ошибка 21]")));
}

// Loading a manual-mode project replays it; the replay stops like a run, manual mode with its
// recording is back afterwards, and the next click first draws what the stop left undrawn, so
// that text and drawing agree again.
TEST(RunControl, AStoppedReplayIsDrawnWholeBeforeTheNextClickIsRecorded) {
  testing_support::MainWindow w("10 1", true);
  app::MainWindow& form = *w.form;
  std::string project = "10 1\r\nпрограмма р\r\nначало\r\n";
  for (int i = 0; i < 3000; ++i) project += "шаг\r\nповорот\r\nповорот\r\n";
  project += "конец\r\n";
  w.dir.write("long.zlt", testing_support::cp(project));
  w.dialogs.openChoice = QStringLiteral("long.zlt");
  w.dialogs.answers.push_back(true);
  form.load();
  ASSERT_TRUE(form.running());
  form.runNextLine();  // F8 does not pause a replay
  ASSERT_TRUE(runUntil(form, [&] { return form.world().drawing().size() > 0; }));
  item(form, "stopAction")->trigger();
  EXPECT_TRUE(testing_support::errorText(form).startsWith(QStringLiteral("[Ошибка 21]")));
  EXPECT_EQ(form.world().workingMode(), field::WorkingMode::kManual);
  const int lines = ui::programEditor(form)->document()->blockCount();
  const QPoint stoppedAt = form.world().penPos();

  form.turn();  // a turn always records; a step may stand at the edge
  EXPECT_EQ(ui::programEditor(form)->document()->blockCount(), lines + 1);  // recording again
  // 3000 times a step there and back: the whole replay ends on the start point, facing right,
  // and the recorded turn makes it face up.
  EXPECT_EQ(form.world().penPos(), QPoint(10, 390));
  EXPECT_EQ(form.world().heading(), field::Heading::kUp);
  EXPECT_NE(stoppedAt, QPoint(-1, -1));
  EXPECT_EQ(w.dir.read("long.zlt"), testing_support::cp(project));  // nothing saved unasked
}

// Undo, the replay of a load and "Проверить" never wait for the chosen pace: at "Медленно" and
// at "По шагам" they finish without a key press, and the check gives its verdict.
TEST(RunControl, UndoAndTheCheckGoAtFullSpeedWhateverTheChosenSpeed) {
  for (const auto speed : {app::RunSpeed::kSlow, app::RunSpeed::kStepByStep}) {
    SCOPED_TRACE(static_cast<int>(speed));
    testing_support::MainWindow w("25 1", true);
    app::MainWindow& form = *w.form;
    form.setRunSpeed(speed);
    for (int i = 0; i < 60; ++i) form.turn();
    form.step();
    form.undoLastCommand();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.running(); }, 5000));
    EXPECT_EQ(ui::programEditor(form)->document()->blockCount(), 63);
    EXPECT_TRUE(form.world().drawing().empty());

    copyTasks(w);
    form.loadTask(1);
    form.checkTask();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.dialogs.information.isEmpty(); }, 5000));
    ASSERT_EQ(w.dialogs.information.size(), 1);
    EXPECT_TRUE(w.dialogs.information[0].startsWith(QStringLiteral("Задача не решена")))
        << w.dialogs.information[0].toStdString();
    form.setRunSpeed(app::RunSpeed::kNoDelay);
  }
}

// A stopped check says so and gives no verdict; a close during a check shows no box at all.
TEST(RunControl, AStoppedCheckGivesNoVerdictAndACloseDuringOneShowsNothing) {
  testing_support::MainWindow w("10 2", true);
  app::MainWindow& form = *w.form;
  setThirtySteps(w);
  copyTasks(w);
  form.loadTask(20);
  form.checkTask();  // held until the window's timer first ticks
  ASSERT_TRUE(form.running());
  form.stopRun();
  ASSERT_EQ(w.dialogs.information.size(), 1);
  EXPECT_TRUE(w.dialogs.information[0].startsWith(QStringLiteral("Проверка остановлена")));

  form.checkTask();
  ASSERT_TRUE(form.running());
  form.close();
  EXPECT_FALSE(form.running());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(w.dialogs.information.size(), 1);
  EXPECT_TRUE(w.dialogs.errors.isEmpty());
}

// The editor line a run shows as running, -1 for none.
int runningLine(const app::MainWindow& form) {
  return ui::programEditor(form)->runningLine().value_or(-1);
}

TEST(RunControl, StepByStepRunsOneLinePerPressEachShownOnItsEditorLine) {
  testing_support::MainWindow w("25 2");
  app::MainWindow& form = *w.form;
  ui::programEditor(form)->setPlainText(
      QStringLiteral("программа т\n\nначало\nшаг\n   \nповорот\n\nшаг\nконец"));
  form.setRunSpeed(app::RunSpeed::kStepByStep);

  // Entries 0..4 stand on editor lines 0, 2, 3, 5 and 7.
  std::vector<int> shown;
  std::vector<QPoint> positions;
  form.runProgram();
  // The arrow is on the start point before the first line runs.
  EXPECT_EQ(ui::markerOverlay(form)->polygon(),
            field::markerPolygon(25, 25, 375, field::Heading::kRight));
  for (int press = 0; press < 5; ++press) {
    ASSERT_TRUE(form.waitingForNextLine());
    shown.push_back(runningLine(form));
    positions.push_back(form.world().penPos());
    if (press < 4) item(form, "nextLineAction")->trigger();
  }
  item(form, "stopAction")->trigger();

  EXPECT_EQ(shown, (std::vector<int>{0, 2, 3, 5, 7}));
  // The step on line 3 ran with the third press; nothing more ran before the stop.
  EXPECT_EQ(positions.back(), QPoint(50, 375));
  EXPECT_EQ(form.world().heading(), field::Heading::kUp);
  EXPECT_EQ(testing_support::errorText(form),
            QStringLiteral(R"([Ошибка 21] В строке №5-"Ты остановил программу!")"));
  EXPECT_EQ(runningLine(form), -1);  // the highlight goes with the run
}

// "Пауза" holds a paced run where it is and says so on the run button; F8 steps from there and
// "Продолжить" (the same item, the same key) lets it go on at the chosen pace.
TEST(RunControl, PauseHoldsAPacedRunStepsWithF8AndContinues) {
  testing_support::MainWindow w("25 2", true);
  app::MainWindow& form = *w.form;
  ui::programEditor(form)->setPlainText(
      QStringLiteral("программа т\nначало\nшаг\nшаг\nповорот\nшаг\nшаг\nконец"));
  form.setRunSpeed(app::RunSpeed::kFast);
  QAction* pause = item(form, "pauseAction");
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->isEnabled());
  EXPECT_EQ(pause->shortcut(), QKeySequence(Qt::Key_F6));

  form.runProgram();
  EXPECT_TRUE(pause->isEnabled());
  EXPECT_EQ(pause->text(), QStringLiteral("Пауза"));
  QTest::keyClick(&form, Qt::Key_F6);
  ASSERT_TRUE(form.waitingForNextLine());
  EXPECT_EQ(pause->text(), QStringLiteral("Продолжить"));
  EXPECT_TRUE(ui::runButton(form)->text().startsWith(QStringLiteral("Пауза")));
  EXPECT_TRUE(ui::runButton(form)->text().contains(QStringLiteral("F8")));
  const int line = runningLine(form);
  EXPECT_GE(line, 0);
  // That a paused run stays where it is, however long, is the lesson's (lesson_test.cpp).

  QTest::keyClick(&form, Qt::Key_F8);
  EXPECT_EQ(runningLine(form), line + 1);
  EXPECT_TRUE(form.waitingForNextLine());

  QTest::keyClick(&form, Qt::Key_F6);
  EXPECT_FALSE(form.waitingForNextLine());
  EXPECT_EQ(ui::runButton(form)->text(), QStringLiteral("Стоп"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.running(); }, 5000));
  EXPECT_EQ(form.world().penPos(), QPoint(75, 325));
  EXPECT_FALSE(pause->isEnabled());
  EXPECT_EQ(ui::runButton(form)->text(), QStringLiteral("Выполнить"));
}

// After a program the check refuses, the arrow stands on the start point; at "Без задержки" a run
// that draws nothing leaves the field as it always did.
TEST(RunControl, TheArrowShowsAfterAnErrorFoundBeforeTheFirstLine) {
  testing_support::MainWindow w("25 2");
  app::MainWindow& form = *w.form;
  ui::programEditor(form)->setPlainText(QStringLiteral("программа т\nначало\nшагни\nконец"));
  form.runProgram();
  EXPECT_FALSE(form.running());
  EXPECT_FALSE(testing_support::errorText(form).isEmpty());
  EXPECT_EQ(ui::markerOverlay(form)->polygon(),
            field::markerPolygon(25, 25, 375, field::Heading::kRight));
  ui::programEditor(form)->setPlainText(QStringLiteral("программа т\nначало\nконец"));
  form.runProgram();
  form.finishRunNow();
  EXPECT_EQ(ui::markerOverlay(form)->polygon(), std::nullopt);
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
