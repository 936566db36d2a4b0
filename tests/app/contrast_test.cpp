// What weak eyes and a washed-out projector must still see, measured on the window's own
// pixels: the focused control's frame and the bars of the running and the faulty line, each at
// 3:1 or more against what lies beside it.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <cmath>

#include "app/editor/focus_frame.h"
#include "app/editor/program_editor.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

// The relative luminance and the contrast ratio of the web's accessibility guidelines.
double luminance(QRgb c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage shot(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The client area around control, with a margin of 4 pixels, and where the control stands in it.
struct Surroundings {
  QImage image;
  QRect control;
};

Surroundings around(QWidget& control) {
  QWidget* parent = control.parentWidget();
  const QRect wide = control.geometry().adjusted(-4, -4, 4, 4);
  return {parent->grab(wide).toImage().convertToFormat(QImage::Format_RGB32),
          QRect(QPoint(4, 4), control.size())};
}

TEST(Contrast, TheFocusedControlHasATwoPixelFrameAtThreeToOneOnEitherSide) {
  app::showFocusFramesEverywhere();  // as the program's style puts it in place
  for (const char* settings : {"25 1", "25 2"}) {
    testing_support::MainWindow w(settings, true);
    app::MainWindow& form = *w.form;
    std::vector<QWidget*> controls{ui::errorLine(form), ui::programEditor(form),
                                   ui::taskText(form)};
    if (settings[3] == '1') {
      controls.insert(controls.end(),
                      {ui::stepButton(form), ui::turnButton(form), ui::jumpButton(form)});
    } else {
      controls.push_back(ui::runButton(form));
    }
    for (QWidget* control : controls) {
      SCOPED_TRACE(control->objectName().toStdString() + " in mode " + settings);
      control->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(control->hasFocus());
      const Surroundings s = around(*control);
      // Across the left edge and down through the top edge, at the middle.
      const int midY = s.control.center().y();
      const int midX = s.control.center().x();
      const QRgb ringLeft = s.image.pixel(s.control.left(), midY);
      EXPECT_EQ(s.image.pixel(s.control.left() + 1, midY), ringLeft) << "two pixels wide";
      EXPECT_EQ(s.image.pixel(midX, s.control.top()), ringLeft);
      EXPECT_EQ(s.image.pixel(midX, s.control.top() + 1), ringLeft);
      EXPECT_GE(contrast(ringLeft, s.image.pixel(s.control.left() - 2, midY)), 3.0) << "outside";
      EXPECT_GE(contrast(ringLeft, s.image.pixel(s.control.left() + 3, midY)), 3.0) << "inside";
    }
  }
}

TEST(Contrast, TheRunningAndTheFaultyLineHaveABarAtThreeToOne) {
  testing_support::MainWindow w("25 2", true);
  app::MainWindow& form = *w.form;
  app::ProgramEditor& editor = *ui::programEditor(form);
  editor.setPlainText(QStringLiteral("программа 1\nначало\nшаг\nшаг\nконец"));
  editor.setRunningLine(2);
  editor.markFaultEntry(3);
  const QImage viewport = shot(*editor.viewport());
  const auto middleOf = [&](int line) {
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    return editor.cursorRect(QTextCursor(block)).center().y();
  };
  const int rightOfText = viewport.width() - 8;
  const QRgb white = viewport.pixel(rightOfText, middleOf(1));
  struct Case {
    const char* line;
    int editorLine;
  };
  for (const Case c : {Case{"running", 2}, Case{"faulty", 3}}) {
    SCOPED_TRACE(c.line);
    const int y = middleOf(c.editorLine);
    const QRgb bar = viewport.pixel(1, y);
    const QRgb tint = viewport.pixel(rightOfText, y);
    EXPECT_NE(tint, white) << "the line keeps its tint";
    EXPECT_GE(contrast(bar, tint), 3.0);
    EXPECT_GE(contrast(bar, white), 3.0);
  }
  // An unmarked line has no bar.
  EXPECT_EQ(viewport.pixel(1, middleOf(1)), white);
}

}  // namespace
