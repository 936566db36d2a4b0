// "Исполнитель" as a pupil reads it, by eye, by keyboard and by ear: nothing overlaps at any
// width, no figure of the last run at a new run's start, Page Down forward, the slider's line
// in words, the editor following the timeline, and Escape or F12 to close.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBlock>

#include "app/fieldview/inspector_window.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

// Turns round 15 times over: 60 lines, more than the editor shows at once.
QString longProgram() {
  QString text = QStringLiteral("программа круг\nначало\n");
  for (int i = 0; i < 60; ++i) text += QStringLiteral("поворот\n");
  return text + QStringLiteral("конец");
}

app::InspectorWindow& openedAfterARun(app::MainWindow& form, const QString& program) {
  ui::programEditor(form)->setPlainText(program);
  form.runProgram();
  form.finishRunNow();
  form.openInspector();
  return *form.inspector();
}

TEST(Inspector, NothingOverlapsAtAnyWidthWithTheLongestReport) {
  testing_support::MainWindow w("25 2", true);
  app::InspectorWindow& inspector = openedAfterARun(*w.form, longProgram());
  QStringList passes;
  for (int i = 1; i <= 12; ++i) passes << QStringLiteral("проход %1 цикла в строке %1").arg(i);
  inspector.showReport(QStringLiteral("Клетка 25 точек.\nВнутри: %1.").arg(passes.join(", ")));
  inspector.setTimeline(std::nullopt);  // the longest text under the slider
  for (const int width : {200, 360, 420, 600, 1000}) {
    SCOPED_TRACE(width);
    inspector.resize(width, 100);  // no higher than its minimum allows
    QTest::qWait(1);
    const QList<QWidget*> parts{inspector.report,  inspector.timeline, inspector.positionLabel,
                                inspector.toStart, inspector.back,     inspector.forward,
                                inspector.toEnd};
    for (int i = 0; i < parts.size(); ++i) {
      for (int j = i + 1; j < parts.size(); ++j) {
        EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
            << parts[i]->objectName().toStdString() << " over "
            << parts[j]->objectName().toStdString();
      }
    }
    const QLabel& label = *inspector.positionLabel;
    EXPECT_LE(label.heightForWidth(label.width()), label.height()) << "its text has room";
    EXPECT_TRUE(inspector.rect().contains(inspector.toEnd->geometry()));
  }
}

TEST(Inspector, ANewRunStartsAtNoneAndWordsTheLineItIsAbout) {
  testing_support::MainWindow w("25 2", true);
  app::MainWindow& form = *w.form;
  app::InspectorWindow& inspector = openedAfterARun(form, longProgram());
  EXPECT_TRUE(inspector.reportText().contains(QStringLiteral("Выполнено строк: 62.")));
  form.runNextLine();  // step by step, before the first line
  EXPECT_TRUE(inspector.reportText().contains(QStringLiteral("Выполнено строк: 0.")))
      << inspector.reportText().toStdString();
  form.stopRun();
  form.finishRunNow();
}

TEST(Inspector, TheSliderWordsItsLineAndPageDownGoesForward) {
  testing_support::MainWindow w("25 2", true);
  app::MainWindow& form = *w.form;
  app::InspectorWindow& inspector = openedAfterARun(form, longProgram());
  QSlider& timeline = *inspector.timeline;
  ASSERT_EQ(timeline.maximum(), 62);
  EXPECT_EQ(inspector.timelineValueText(), QStringLiteral("конец выполнения, строк выполнено 62"));
  QTest::keyClick(&timeline, Qt::Key_Home);
  EXPECT_EQ(timeline.value(), 0);
  EXPECT_EQ(inspector.timelineValueText(), QStringLiteral("строка 1 из 62: программа круг"));
  QTest::keyClick(&timeline, Qt::Key_PageDown);
  EXPECT_EQ(timeline.value(), timeline.pageStep());
  EXPECT_EQ(inspector.timelineValueText(),
            QStringLiteral("строка %1 из 62: поворот").arg(timeline.pageStep() + 1));
  QTest::keyClick(&timeline, Qt::Key_PageUp);
  EXPECT_EQ(timeline.value(), 0);
  // What a screen reader reads as the slider's value.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&timeline);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Value), inspector.timelineValueText());
  ASSERT_NE(accessible->valueInterface(), nullptr);
  EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), 0);
}

TEST(Inspector, TheEditorScrollsToTheLitLineAlongTheTimeline) {
  testing_support::MainWindow w("25 2", true);
  app::MainWindow& form = *w.form;
  app::InspectorWindow& inspector = openedAfterARun(form, longProgram());
  app::ProgramEditor& editor = *ui::programEditor(form);
  for (const std::uint32_t position : {0u, 55u, 20u, 61u, 3u}) {
    SCOPED_TRACE(position);
    inspector.goTo(position);
    ASSERT_TRUE(editor.runningLine().has_value());
    const QTextBlock lit = editor.document()->findBlockByNumber(*editor.runningLine());
    EXPECT_TRUE(editor.viewport()->rect().contains(editor.cursorRect(QTextCursor(lit))));
  }
}

TEST(Inspector, TheReportReadsByKeyboardAndEscapeOrF12Closes) {
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F12}) {
    testing_support::MainWindow w("25 2", true);
    app::MainWindow& form = *w.form;
    form.openInspector();  // before any run: the timeline is locked, the report has the keys
    app::InspectorWindow& inspector = *form.inspector();
    // Offscreen, the activation comes a moment later, and a window that shares its parent's
    // activation already counts as active meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &inspector; }));
    EXPECT_TRUE(inspector.report->hasFocus());
    EXPECT_TRUE(inspector.report->isReadOnly());
    EXPECT_TRUE(inspector.report->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_TRUE(inspector.report->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(inspector.report, key);
    EXPECT_FALSE(inspector.isVisible()) << QKeySequence(key).toString().toStdString();
    // F12 from the main window opens it again.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
    QTest::keyClick(ui::runButton(form), Qt::Key_F12);
    EXPECT_TRUE(inspector.isVisible());
  }
}

}  // namespace
