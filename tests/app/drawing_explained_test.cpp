// The drawing explains itself in the window: a press on a segment marks the line that drew it,
// the cursor's line lights what it drew, "Исполнитель" tells the executor's state and replays
// the last run, and "Крупно" enlarges the field and the editor.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QSlider>
#include <QTextBlock>

#include "app/fieldview/field_view.h"
#include "app/fieldview/inspector_window.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

// Steps right to the edge in a loop (entry 4, three passes at cell 100), turns round and steps
// back twice (entries 8 and 9): the last two cells are drawn twice.
const char* const kThereAndBack =
    "программа т\n"
    "начало\n"
    "пока впереди не край повторять\n"
    "нц\n"
    "шаг\n"
    "кц\n"
    "поворот\n"
    "поворот\n"
    "шаг\n"
    "шаг\n"
    "конец";

// A procedure with a loop, called from the program.
const char* const kCallAndLoop =
    "процедура линия\n"
    "нач\n"
    "пока впереди не край повторять\n"
    "нц\n"
    "шаг\n"
    "кц\n"
    "кон\n"
    "программа т\n"
    "начало\n"
    "сделай линия\n"
    "конец";

QImage shownField(app::MainWindow& form) {
  return ui::markerOverlay(form)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void runToTheEnd(app::MainWindow& form, const char* text) {
  ui::programEditor(form)->setPlainText(QString::fromUtf8(text));
  form.runProgram();
  form.finishRunNow();
}

void putCursorOn(app::MainWindow& form, int editorLine) {
  QTextCursor c(ui::programEditor(form)->document()->findBlockByNumber(editorLine));
  ui::programEditor(form)->setTextCursor(c);
}

QString inspectorText(app::MainWindow& form) { return form.inspector()->reportText(); }

TEST(DrawingExplained, APressOnASegmentMarksItsLineLatestDrawingFirst) {
  testing_support::MainWindow w("100 2", true);
  app::MainWindow& form = *w.form;
  runToTheEnd(form, kThereAndBack);
  // A run at full speed tells the field's description its end, inspector open or not.
  EXPECT_TRUE(ui::markerOverlay(form)->accessibleDescription().contains(
      QStringLiteral("Выполнено строк: 10. Нарисовано отрезков: 3.")))
      << ui::markerOverlay(form)->accessibleDescription().toStdString();
  // (350, 301) lies on the cell from (300, 300) to (400, 300), drawn by the third pass of the
  // loop and by the first step back.
  QTest::mouseClick(ui::fieldView(form), Qt::LeftButton, {}, QPoint(350, 301));
  EXPECT_EQ(ui::programEditor(form)->explainedLine(), 8);
  EXPECT_EQ(form.explanationTip(),
            QStringLiteral("строка 9\nнарисован 2 раза, это 1-й с конца; щёлкните ещё раз — "
                           "предыдущий"));
  ASSERT_TRUE(ui::markerOverlay(form)->highlights().clicked);
  EXPECT_EQ(*ui::markerOverlay(form)->highlights().clicked, QLine(400, 300, 300, 300));
  QTest::mouseClick(ui::fieldView(form), Qt::LeftButton, {}, QPoint(350, 301));
  EXPECT_EQ(ui::programEditor(form)->explainedLine(), 4);
  EXPECT_TRUE(form.explanationTip().startsWith(
      QStringLiteral("строка 5\nпроход 3 цикла в строке 3\nнарисован 2 раза, это 2-й")));
  // The highlight lies over the field: the bitmap is the run's, untouched.
  const QImage bitmap = form.world().canvas().image();
  EXPECT_NE(shownField(form).pixel(350, 296), bitmap.pixel(350, 296));
  EXPECT_EQ(form.world().canvas().image(), bitmap);
  // A press on no segment, or anywhere else, clears them.
  QTest::mouseClick(ui::fieldView(form), Qt::LeftButton, {}, QPoint(350, 250));
  EXPECT_TRUE(ui::markerOverlay(form)->highlights().empty());
  EXPECT_EQ(ui::programEditor(form)->explainedLine(), std::nullopt);
  QTest::mouseClick(ui::fieldView(form), Qt::LeftButton, {}, QPoint(150, 300));
  EXPECT_FALSE(ui::markerOverlay(form)->highlights().empty());
  QTest::mouseClick(ui::taskText(form)->viewport(), Qt::LeftButton);
  EXPECT_TRUE(ui::markerOverlay(form)->highlights().empty());
}

TEST(DrawingExplained, TheCursorsLineLightsWhatItDrewUntilTheTextChanges) {
  testing_support::MainWindow w("100 2", true);
  app::MainWindow& form = *w.form;
  runToTheEnd(form, kThereAndBack);
  putCursorOn(form, 4);  // the loop's "шаг"
  EXPECT_EQ(ui::markerOverlay(form)->highlights().lineSegments.size(), 3u);
  putCursorOn(form, 9);
  EXPECT_EQ(ui::markerOverlay(form)->highlights().lineSegments,
            (std::vector<QLine>{QLine(300, 300, 200, 300)}));
  putCursorOn(form, 6);  // a turn draws nothing
  EXPECT_TRUE(ui::markerOverlay(form)->highlights().empty());
  // Once the text is not the one the run read, its lines name nothing on the field.
  putCursorOn(form, 4);
  ui::programEditor(form)->textCursor().insertText(QStringLiteral(" "));
  putCursorOn(form, 4);
  EXPECT_TRUE(ui::markerOverlay(form)->highlights().empty());
  QTest::mouseClick(ui::fieldView(form), Qt::LeftButton, {}, QPoint(350, 301));
  EXPECT_TRUE(ui::markerOverlay(form)->highlights().empty());
  EXPECT_EQ(ui::programEditor(form)->explainedLine(), std::nullopt);
}

TEST(DrawingExplained, TheInspectorTellsWhereTheExecutorIsAfterEachCommand) {
  testing_support::MainWindow w("100 1", true);
  app::MainWindow& form = *w.form;
  form.openInspector();
  ASSERT_NE(form.inspector(), nullptr);
  EXPECT_TRUE(form.inspector()->isVisible());
  // Placed where the pupil can reach it, whatever room the screen leaves beside the window.
  const QRect screen = form.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(form.inspector()->frameGeometry()) ||
              form.inspector()->width() > screen.width())
      << "at " << form.inspector()->x() << "," << form.inspector()->y() << " size "
      << form.inspector()->width() << "x" << form.inspector()->height() << " screen " << screen.x()
      << "," << screen.y() << " " << screen.width() << "x" << screen.height();
  struct Case {
    void (app::MainWindow::*command)();
    const char* where;
    const char* facing;
  };
  const Case cases[] = {
      {&app::MainWindow::step, "на 1 клетку вправо и 0 клеток вверх",
       "Смотрит вправо, впереди не край."},
      {&app::MainWindow::turn, "на 1 клетку вправо и 0 клеток вверх",
       "Смотрит вверх, впереди не край."},
      {&app::MainWindow::jump, "на 1 клетку вправо и 1 клетку вверх",
       "Смотрит вверх, впереди не край."},
      {&app::MainWindow::jump, "на 1 клетку вправо и 2 клетки вверх",
       "Смотрит вверх, впереди край."},
  };
  for (const Case& c : cases) {
    (form.*c.command)();
    const QString text = inspectorText(form);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.where))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.facing))) << text.toStdString();
    // The field's description is the same text.
    EXPECT_EQ(ui::markerOverlay(form)->accessibleDescription(), QString(text).replace('\n', ' '));
  }
  EXPECT_TRUE(inspectorText(form).contains(QStringLiteral("Нарисовано отрезков: 1.")));
}

TEST(DrawingExplained, TheInspectorFollowsAPacedRunIntoItsLoopsAndCalls) {
  testing_support::MainWindow w("100 2", true);
  app::MainWindow& form = *w.form;
  ui::programEditor(form)->setPlainText(QString::fromUtf8(kCallAndLoop));
  form.openInspector();
  form.runNextLine();  // starts step by step, standing before the first line
  // header, "начало", the call, the loop's header, then its first "шаг": five lines. "Внутри"
  // speaks of the line the editor lights, the one about to run: the second pass's "шаг".
  for (int i = 0; i < 5; ++i) form.runNextLine();
  QString text = inspectorText(form);
  EXPECT_TRUE(text.contains(QStringLiteral("Выполнено строк: 5. Нарисовано отрезков: 1.")))
      << text.toStdString();
  EXPECT_EQ(ui::programEditor(form)->runningLine(), 4);
  EXPECT_TRUE(
      text.contains(QStringLiteral("Внутри: проход 2 цикла в строке 3, вызов из строки 10.")))
      << text.toStdString();
  form.runNextLine();  // the second pass's "шаг"; the third's is lit
  text = inspectorText(form);
  EXPECT_TRUE(text.contains(QStringLiteral("проход 3 цикла в строке 3"))) << text.toStdString();
  EXPECT_FALSE(form.inspector()->timeline->isEnabled()) << "no replay while the run is held";
  form.stopRun();
  form.finishRunNow();
  EXPECT_TRUE(form.inspector()->timeline->isEnabled());
}

// The timeline shows at position k what a fresh run stopped after k lines showed: the field,
// the arrow and the line about to run.
TEST(DrawingExplained, ATimelinePositionIsTheWindowOfARunStoppedThere) {
  testing_support::MainWindow w("100 2", true);
  app::MainWindow& form = *w.form;
  runToTheEnd(form, kThereAndBack);
  const QImage end = shownField(form);
  form.openInspector();
  app::InspectorWindow& inspector = *form.inspector();
  const int n = inspector.timeline->maximum();
  ASSERT_EQ(n, 10);  // header, "начало", the loop's header and 3 steps, 2 turns, 2 steps
  for (const int k : {0, 5, n - 1}) {
    inspector.goTo(static_cast<std::uint32_t>(k));
    const QImage replayed = shownField(form);
    const std::optional<int> replayedLine = ui::programEditor(form)->runningLine();

    testing_support::MainWindow fresh("100 2", true);
    ui::programEditor(*fresh.form)->setPlainText(QString::fromUtf8(kThereAndBack));
    fresh.form->runNextLine();
    for (int i = 0; i < k; ++i) fresh.form->runNextLine();
    EXPECT_EQ(replayed, shownField(*fresh.form)) << "position " << k;
    EXPECT_EQ(replayedLine, ui::programEditor(*fresh.form)->runningLine()) << "position " << k;
    fresh.form->stopRun();
    fresh.form->finishRunNow();
  }
  EXPECT_TRUE(inspectorText(form).contains(QStringLiteral("Выполнено строк: 9.")));
  // Keys: End returns to the end state; Home goes to the start.
  QTest::keyClick(inspector.timeline, Qt::Key_Home);
  EXPECT_EQ(inspector.position(), 0u);
  QTest::keyClick(inspector.timeline, Qt::Key_Right);
  EXPECT_EQ(inspector.position(), 1u);
  QTest::keyClick(inspector.timeline, Qt::Key_End);
  EXPECT_EQ(shownField(form), end);
  // Any command leaves the timeline first: the step-by-step run starts from the end state.
  inspector.goTo(3);
  EXPECT_NE(shownField(form), end);
  inspector.hide();
  EXPECT_EQ(shownField(form), end);
  EXPECT_EQ(ui::programEditor(form)->runningLine(), std::nullopt);
  // An edit of the text while an earlier position shows ends the replay: the run no longer
  // explains the text, and the field is the run's end again.
  form.openInspector();
  inspector.goTo(3);
  putCursorOn(form, 10);
  ui::programEditor(form)->textCursor().insertText(QStringLiteral("\nшаг"));
  EXPECT_EQ(shownField(form), end);
  EXPECT_FALSE(inspector.timeline->isEnabled());
  EXPECT_EQ(ui::programEditor(form)->runningLine(), std::nullopt);
}

TEST(DrawingExplained, TheLargeViewDoublesTheFieldSharplyAndOneBringsTheLayoutBack) {
  testing_support::MainWindow w("25 2", true);
  app::MainWindow& form = *w.form;
  runToTheEnd(form, kThereAndBack);
  QList<QRect> before;
  const auto children = form.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* c : children) before << c->geometry();
  const QSize windowBefore = form.size();
  const QImage normal = shownField(form);
  // app_tests runs at 100 %; the screens scaled by the desktop are FieldScale's.
  ASSERT_EQ(normal.devicePixelRatio(), 1.0);

  form.setViewScale(2);
  EXPECT_EQ(ui::fieldView(form)->size(), QSize(1000, 800));
  EXPECT_EQ(ui::markerOverlay(form)->geometry(), ui::fieldView(form)->geometry());
  EXPECT_EQ(ui::programEditor(form)->font().pixelSize(), 26);
  // Nothing overlaps the field.
  for (QWidget* c : children) {
    if (c == ui::fieldView(form) || c == ui::markerOverlay(form) || !c->isVisible()) continue;
    EXPECT_FALSE(c->geometry().intersects(ui::fieldView(form)->geometry()))
        << c->objectName().toStdString();
  }
  const QImage large = shownField(form);
  ASSERT_EQ(large.size(), QSize(1000, 800));
  // Every field pixel is a 2 x 2 block of one colour away from the marker: the grid lines are
  // evenly twice as thick, nothing smoothed.
  const QRect marker =
      ui::markerOverlay(form)->toWidget(field::markerBounds(*ui::markerOverlay(form)->polygon()));
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 500; ++x) {
      if (marker.intersects(QRect(2 * x, 2 * y, 2, 2))) continue;
      const QRgb p = normal.pixel(x, y);
      ASSERT_EQ(large.pixel(2 * x, 2 * y), p) << x << "," << y;
      ASSERT_EQ(large.pixel(2 * x + 1, 2 * y + 1), p) << x << "," << y;
    }
  }
  // The marker is drawn anew at the size, in its own colours only: no blend of them.
  QSet<QRgb> normalColours;
  QSet<QRgb> largeColours;
  for (int y = 0; y < normal.height(); ++y) {
    for (int x = 0; x < normal.width(); ++x) normalColours.insert(normal.pixel(x, y));
  }
  for (int y = 0; y < large.height(); ++y) {
    for (int x = 0; x < large.width(); ++x) largeColours.insert(large.pixel(x, y));
  }
  EXPECT_EQ(largeColours, normalColours);

  form.cycleLargeView();  // from 2 back to 1
  EXPECT_EQ(form.viewScale(), 1.0);
  QList<QRect> after;
  for (QWidget* c : children) after << c->geometry();
  EXPECT_EQ(after, before);
  EXPECT_EQ(form.size(), windowBefore);
  EXPECT_EQ(shownField(form), normal);
}

}  // namespace
