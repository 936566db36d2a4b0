/*
 * Checks the about box down to single pixels: its place and bevel, the texts on its panel, and the
 * ways of hiding it and bringing it back. Each test builds a box of its own, so a box hidden in
 * one has no effect on the next. The tests that read pixels or click wait until the window is
 * exposed, while those about texts ask the labels for position, palette and font without showing
 * the box.
 */
#include "windows/about_box.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "window_test_support.h"
#include "windows/fonts.h"

namespace {

using windows::AboutBox;

const QColor kMoneyGreen{192, 220, 192};
const QColor kGreen{0, 128, 0};
const QColor kTeal{0, 128, 128};

TEST(AboutBox, IsAFramelessMoneyGreenPanelWithARaisedBevel) {
  AboutBox form;
  form.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  // The right edge falls at 348 + 548 = 896, so a screen 800 wide would not hold the box.
  EXPECT_EQ(form.geometry(), QRect(348, 233, 548, 178));
  EXPECT_EQ(form.panel->geometry(), form.rect());

  // Image positions equal widget coordinates only while the device pixel ratio is 1.
  const QImage shot = form.grab().toImage();
  windows_test::keepScreenshot(shot, "about_box");
  EXPECT_EQ(shot.pixelColor(60, 160), kMoneyGreen);
  // Four pixels of light edge on the top and left, of shadow on the bottom and right.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shot.pixelColor(100, i), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(i, 100), QColor(Qt::white));
    // Indices end one short of the size: a height of 178 puts the bottom row at 177, so i = 3
    // samples row 174.
    EXPECT_EQ(shot.pixelColor(100, 177 - i), QColor(128, 128, 128));
    EXPECT_EQ(shot.pixelColor(547 - i, 100), QColor(128, 128, 128));
  }
  EXPECT_EQ(shot.pixelColor(100, 4), kMoneyGreen);
}

struct TextCase {
  // In the panel's coordinates; its y also goes to the label lookup.
  QPoint topLeft;
  const char* text;
  QColor color;
  int pixelSize;
  bool bold;
};

TEST(AboutBox, TextsStandAtTheirPlacesInBookAntiquaOrItsLookAlike) {
  const TextCase cases[] = {
      {{224, 5}, "Программа:", kTeal, 15, false},
      {{224, 69}, "Разработчики:", kTeal, 13, false},
      {{216, 109}, "при поддежке: ", kTeal, 15, false},
  };
  AboutBox form;
  // The family can differ by machine, so the expectation is what closestFamily picks there.
  // QFontInfo then tells the font really used, not the one asked for.
  const QString family = windows::closestFamily("Book Antiqua");
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    QLabel* label = windows_test::labelWithText(form.panel, c.text, c.topLeft.y());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->pos(), c.topLeft);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), c.color);
    EXPECT_EQ(QFontInfo(label->font()).family(), family);
    EXPECT_EQ(QFontInfo(label->font()).pixelSize(), c.pixelSize);
  }
  // The two name lines: green, bold, 16 pixels, starting at x 136.
  for (int top : {84, 126}) {
    SCOPED_TRACE(top);
    // Found by place, not by text: 4 pixels in from x 136 and 8 down, so (140, 92) for the first
    // line.
    QLabel* names = qobject_cast<QLabel*>(form.panel->childAt(140, top + 8));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->pos(), QPoint(136, top));
    EXPECT_FALSE(names->text().isEmpty());
    EXPECT_EQ(names->palette().color(QPalette::WindowText), kGreen);
    EXPECT_TRUE(QFontInfo(names->font()).bold());
    EXPECT_EQ(QFontInfo(names->font()).pixelSize(), 16);
  }
}

TEST(AboutBox, LongTitleFitsItsFixedBox) {
  AboutBox form;
  QLabel* title = windows_test::labelWithText(
      form.panel, "Компьютерная модель графического исполнителя ЗОЛТ", 26);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->pos(), QPoint(16, 26));
  EXPECT_EQ(title->width(), 514);
  EXPECT_GE(title->height(), 23);
  const QFontInfo font(title->font());
  EXPECT_EQ(font.family(), windows::closestFamily("Book Antiqua"));
  EXPECT_EQ(font.pixelSize(), 19);
  EXPECT_TRUE(font.bold() && font.italic() && font.underline());
  EXPECT_EQ(title->palette().color(QPalette::WindowText), kGreen);
  EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), 514);
  EXPECT_LE(title->fontMetrics().height(), title->height());
  // From y 26 this allows a height of at most 43.
  EXPECT_LE(title->y() + title->height(), 69);  // clear of the line below
}

TEST(AboutBox, OkButtonHidesTheBoxAndShowingBringsItBack) {
  AboutBox form;
  form.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.okButton->text(), "Хорошо");
  EXPECT_EQ(form.okButton->geometry(), QRect(456, 152, 88, 25));
  // In front of the panel: a click on its middle reaches the button.
  EXPECT_EQ(form.childAt(500, 164), form.okButton);

  QTest::mouseClick(form.okButton, Qt::LeftButton);
  EXPECT_TRUE(form.isHidden());
  // The same object is shown again, so OK must hide the box, not destroy it.
  form.showAndRaise();
  EXPECT_TRUE(form.isVisible());
}

}  // namespace

namespace {

TEST(AboutBox, EscapeClosesItAndItsTextIsItsDescription) {
  AboutBox form;
  form.showAndRaise();
  EXPECT_TRUE(form.accessibleDescription().contains(
      QStringLiteral("Компьютерная модель графического исполнителя ЗОЛТ")));
  // Sent to the button, not the box: Escape must work from a child too.
  QTest::keyClick(form.okButton, Qt::Key_Escape);
  EXPECT_TRUE(form.isHidden());
}

}  // namespace
