/*
 * Holds the help window to a fixed layout and behaviour: where it scrolls to, which labels, rules
 * and example boxes stand at which page coordinates, and what a screen reader is told. The tests
 * go through the scroll area to the page widget inside it and search its children by type, then
 * pick them by text, position or frame shape. Page coordinates and the vertical bar's value share
 * one scale, so a label's y can be compared with the scroll position directly. Tests that depend
 * on scroll bars, painting or text layout show the window and wait for it to be exposed, while the
 * others read what the constructor has set.
 */
#include "windows/help_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QtTest/QTest>
#include <algorithm>

#include "window_test_support.h"
#include "windows/fonts.h"
#include "windows/help_page.h"

namespace {

using windows::HelpWindow;
using windows_test::labelWithText;

// Compared exactly, both with palette entries and with painted pixels, so a near shade fails.
const QColor kMaroon{128, 0, 0};
const QColor kOlive{128, 128, 0};
const QColor kBlack{0, 0, 0};

// Commands for the page to tell of, as many as the menu gives it: the page's length is the
// program's, while what the menu gives is the program's tests' business.
std::vector<windows::HelpCommand> someCommands() {
  std::vector<windows::HelpCommand> commands;
  for (int i = 1; i <= 10; ++i) {
    commands.push_back({QStringLiteral("Команда %1").arg(i),
                        {QStringLiteral("- что она делает,"), QStringLiteral("в двух строках.")}});
  }
  return commands;
}

QWidget* page(HelpWindow& form) { return form.scrollArea()->widget(); }
// Its value is the page y at the top of the view: at 965 a label at y 1048 stands 83 pixels below
// the upper edge.
QScrollBar* vertical(HelpWindow& form) { return form.scrollArea()->verticalScrollBar(); }

// The example box whose top left corner is (x, y) on the page.
QPlainTextEdit* exampleAt(HelpWindow& form, int x, int y) {
  // The match is on the exact corner, so a box moved by one pixel is not found and the result is
  // null.
  for (auto* box : page(form)->findChildren<QPlainTextEdit*>())
    if (box->pos() == QPoint(x, y)) return box;
  return nullptr;
}

TEST(HelpWindow, FirstShowingOpensAtPageY965AndKeepsThePositionAfterwards) {
  HelpWindow form(someCommands());
  form.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The last rule of the language part starts at y 2198 and is 9 high, which gives 2198 + 9 =
  // 2207. Other tests use this constant to tell the language part from the added commands.
  EXPECT_EQ(windows::kLanguagePartHeight, 2207);
  EXPECT_GT(page(form)->height(), 2207) << "the added commands follow the language";
  EXPECT_EQ(vertical(form)->value(), 965);

  // The procedure's closing keyword is in view; the title is above it.
  const int viewTop = vertical(form)->value();
  // One past the last visible row, so a label that ends exactly here is still wholly in view.
  const int viewBottom = viewTop + form.scrollArea()->viewport()->height();
  QLabel* kon = labelWithText(page(form), "Кон", 1048);
  ASSERT_NE(kon, nullptr);
  EXPECT_GE(kon->y(), viewTop);
  EXPECT_LE(kon->y() + kon->height(), viewBottom);

  // A scroll bar clamps what it is given, so 1500 has to lie within its range for the comparison
  // after reopening to mean anything.
  vertical(form)->setValue(1500);
  // The form lives on the stack and is used again below, so closing must hide it and not delete
  // it.
  form.close();
  EXPECT_TRUE(form.isHidden());
  form.showAndRaise();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(vertical(form)->value(), 1500);
}

TEST(HelpWindow, CanBeResizedAndClosedButNotMinimisedOrMaximised) {
  HelpWindow form(someCommands());
  EXPECT_EQ(form.windowTitle(), "Справка");
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form.pos(), QPoint(273, 140));
  // Together these two show that the size is not fixed: the window can still become narrower and
  // taller.
  EXPECT_LT(form.minimumWidth(), form.width());
  EXPECT_GT(form.maximumHeight(), form.height());
}

TEST(HelpWindow, HasNoHorizontalScrollBarEvenWhenNarrowed) {
  HelpWindow form(someCommands());
  form.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(vertical(form)->isVisible());
  EXPECT_FALSE(form.scrollArea()->horizontalScrollBar()->isVisible());
  // Much narrower than the page, whose rules alone reach x 8 + 721 = 729, so a bar shown when
  // needed would appear here.
  form.resize(300, 400);
  // Lets pending layout work run before the bar is looked at, since a bar that came up late would
  // otherwise be missed.
  QApplication::processEvents();
  EXPECT_FALSE(form.scrollArea()->horizontalScrollBar()->isVisible());
}

struct LabelCase {
  int y;
  int x;
  const char* text;
  QColor color;
  int pixelSize;
  bool bold;
  bool underline;
};

TEST(HelpPage, LabelsStandAtTheirPlacesInTheirStyles) {
  const LabelCase cases[] = {
      {8, 232, "Список команд и их применение:", kMaroon, 16, true, true},
      {40, 272, "Обьявление программы", kOlive, 16, true, false},
      {88, 440, "Программа", kMaroon, 13, true, true},
      {376, 128, "Таким образом программа всегда должна иметь ИМЯ, ее НАЧАЛО и КОНЕЦ.", kBlack, 13,
       false, true},
      {558, 552, "Нц", kMaroon, 13, true, true},
      {929, 176, "Далее, для открытия процедуры исползуется  команды - ", kBlack, 13, false, false},
      {1048, 552, "Кон", kMaroon, 13, true, false},
      {1222, 360, "или", kBlack, 13, false, false},
      {1720, 328, "Применение", kMaroon, 13, false, false},
      {1896, 328, "Применение:", kMaroon, 13, false, false},
      {1912, 592, "В процедуре", kOlive, 11, false, false},
      {2048, 8, "Поворот", kMaroon, 13, true, true},
  };
  // Never shown in this test: places, colours and fonts must be right as soon as the window is
  // constructed.
  HelpWindow form(someCommands());
  const QString family = windows::closestFamily("MS Sans Serif");
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.text);
    QLabel* label = labelWithText(page(form), QString::fromUtf8(c.text), c.y);
    // A missing label ends the whole test, not just this round, so the cases after it go unchecked
    // until it is found again.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->x(), c.x);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), c.color);
    const QFontInfo font(label->font());
    EXPECT_EQ(font.family(), family);
    // The size of the font actually chosen, which may differ from the one requested when the
    // family has no such size.
    EXPECT_EQ(font.pixelSize(), c.pixelSize);
    EXPECT_EQ(font.bold(), c.bold);
    EXPECT_EQ(font.underline(), c.underline);
  }
}

TEST(HelpPage, RulesAreThinLinesAcrossThePage) {
  HelpWindow form(someCommands());
  QList<QRect> rules;
  // QLabel and QPlainTextEdit derive from QFrame too, so this search also returns the texts and
  // example boxes; the HLine shape singles out the rules. The bound on y keeps lines among the
  // added commands out of the count.
  for (auto* frame : page(form)->findChildren<QFrame*>())
    if (frame->frameShape() == QFrame::HLine && frame->y() < windows::kLanguagePartHeight)
      rules.append(frame->geometry());
  // The count covers the whole language part, while the list below checks the exact place of just
  // four of the ten.
  EXPECT_EQ(rules.size(), 10);
  for (const QRect& expected : {QRect(8, 64, 721, 9), QRect(8, 1152, 713, 9),
                                QRect(8, 1189, 713, 9), QRect(8, 2198, 721, 9)})
    EXPECT_TRUE(rules.contains(expected)) << expected.y();
}

struct ExampleCase {
  int x;
  int y;
  QSize size;
  // One entry for each line, trailing spaces included.
  QStringList lines;
  // True where a line is wider than the box, so that a horizontal bar is expected.
  bool scrollsSideways;
};

TEST(HelpPage, ExampleBoxesHoldTheirLinesAndAreEditable) {
  const ExampleCase cases[] = {
      {272, 120, {201, 41}, {"Программа Квадрат", ". . ."}, false},
      {264, 1246, {209, 65}, {"Если впереди не край ", ". . ."}, false},
      {264, 1358, {209, 65}, {"Если апереди не край ", "то . . .", ". . ."}, false},
      {16, 1752, {145, 89}, {"Программа БББ", "начало ", ". . .", "ШАГ", ". . .", "конец"}, false},
      {560, 1752, {145, 81}, {"Процедура ААА", "нач", "ШАГ", "кон", ". . ."}, false},
      {384,
       1928,
       {145, 89},
       {". . .", "Пока впереди не край повторять", "нц", "ПРЫЖОК", "кц"},
       true},
      {384,
       2104,
       {145, 89},
       {"Пока впереди не край повторять", "нц", ". . .", "ПОВОРОТ", "кц"},
       true},
  };
  HelpWindow form(someCommands());
  // The text's extent is known to the scroll bars only after layout, so the window is shown before
  // they are asked about.
  form.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (const ExampleCase& c : cases) {
    SCOPED_TRACE(c.y);
    QPlainTextEdit* box = exampleAt(form, c.x, c.y);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), c.size);
    // An extra empty line at the end of a box would add an empty entry to the split and fail the
    // comparison.
    EXPECT_EQ(box->toPlainText().split('\n'), c.lines);
    EXPECT_FALSE(box->isReadOnly());
    // isVisibleTo asks about the bar relative to its own box, whatever the state of the windows
    // around it.
    EXPECT_EQ(box->horizontalScrollBar()->isVisibleTo(box), c.scrollsSideways);
    EXPECT_FALSE(box->verticalScrollBar()->isVisibleTo(box));
  }
  EXPECT_EQ(page(form)->findChildren<QPlainTextEdit*>().size(), 25);
}

// Every line of every box shows whole: nothing is cut off at the bottom.
TEST(HelpPage, ExampleBoxesShowAllTheirLines) {
  HelpWindow form(someCommands());
  form.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (auto* box : page(form)->findChildren<QPlainTextEdit*>()) {
    SCOPED_TRACE(box->y());
    // A separate cursor on the document: moving it to the end neither moves the box's own cursor
    // nor scrolls the box, which would hide the overflow being looked for.
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    // The rectangle is in viewport coordinates, and a horizontal bar takes its height from the
    // viewport, so a last line covered by the bar fails too. The last visible row is height - 1,
    // hence the strict comparison.
    EXPECT_LT(box->cursorRect(end).bottom(), box->viewport()->height());
  }
}

// One pixel of exactly this colour is enough, because smoothed glyph edges are blends of text and
// background. The bounds are inclusive, as QRect's bottom() and right() are, and an empty area
// gives false.
bool paintsColour(const QImage& image, const QRect& area, const QColor& colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == colour) return true;
  return false;
}

TEST(HelpPage, RendersTitleAndHeadingsInTheirColoursOnButtonFace) {
  HelpWindow form(someCommands());
  form.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  windows_test::keepScreenshot(form.grab().toImage(), "help_window");
  // Grabbing the page instead of the window paints its full height, scrolled-out parts included,
  // so the title at y 8 and the heading at y 1166 are in one picture and label geometry serves as
  // image coordinates.
  const QImage shot = page(form)->grab().toImage();
  windows_test::keepScreenshot(shot, "help_page");
  // Above and to the left of the texts, which start at 8, so this is bare background.
  EXPECT_EQ(shot.pixelColor(4, 4), form.palette().color(QPalette::Button));
  const QLabel* title = labelWithText(page(form), "Список команд и их применение:", 8);
  const QLabel* heading = labelWithText(page(form), "Обьявление ветвления", 1166);
  ASSERT_TRUE(title && heading);
  EXPECT_TRUE(paintsColour(shot, title->geometry(), kMaroon));
  EXPECT_TRUE(paintsColour(shot, heading->geometry(), kOlive));
}

// Below the language's part the page tells of the commands it is given, in their order and
// each caption in the keyword style with what it does under it, and then of what the editor
// and the error line do besides.
TEST(HelpPage, TheAddedCommandsFollowTheLanguagePartInTheOrderGiven) {
  const std::vector<windows::HelpCommand> given = {
      {QStringLiteral("Первая  (F5)"), {QStringLiteral("- одна строка.")}},
      {QStringLiteral("Вторая"), {QStringLiteral("- строка раз,"), QStringLiteral("строка два.")}}};
  HelpWindow form(given);
  QWidget* added = nullptr;
  QStringList captions;
  QStringList texts;
  // Children come in the order of the parent's child list, normally that of creation, not sorted
  // by y. The comparisons of order below therefore rely on the page making its labels from top to
  // bottom.
  for (QLabel* label : page(form)->findChildren<QLabel*>()) {
    if (label->y() < windows::kLanguagePartHeight) continue;
    EXPECT_LE(label->y() + label->height(), page(form)->height()) << label->text().toStdString();
    if (label->text() == "Выполнение программы и другие команды") added = label;
    // The left edge tells the kinds apart: captions stand at x 8, the lines of their descriptions
    // at x 24.
    if (label->x() == 8) {
      EXPECT_EQ(label->palette().color(QPalette::WindowText), kMaroon);
      captions << label->text();
    }
    if (label->x() == 24) texts << label->text();
  }
  EXPECT_NE(added, nullptr);
  // Two captions come from the given commands, so a third proves that the page adds rows of its
  // own after them.
  ASSERT_GE(captions.size(), 3);
  EXPECT_EQ(captions.mid(0, 2), QStringList({"Первая  (F5)", "Вторая"}));
  // One line from the first command and two from the second, run together in order.
  EXPECT_EQ(texts.mid(0, 3), QStringList({"- одна строка.", "- строка раз,", "строка два."}));
  // Not among the given commands, so it must come from the page's own rows.
  EXPECT_TRUE(captions.contains(QStringLiteral("Справка  (Shift+F1)")));
  // With nothing given, the editor's rows stand alone: the page is shorter by the two rows.
  HelpWindow bare;
  EXPECT_LT(page(bare)->height(), page(form)->height());
}

TEST(HelpWindow, ShowAtScrollsToTheConstructAndOnlyThere) {
  HelpWindow form(someCommands());
  // Called before any showing: it has to show the window itself, and its target must win over the
  // first showing's 965.
  form.showAt(lang::kLoopStart);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // 557 - 8 = 549, which leaves 8 pixels of room above the target.
  EXPECT_EQ(vertical(form)->value(), 557 - 8);
  form.hide();
  form.showAndRaise();
  EXPECT_EQ(vertical(form)->value(), 557 - 8) << "the first showing's place does not come back";
  // Here the label need only be wholly in view; no exact scroll position is asked for.
  form.showAt(lang::kTurn);
  const QLabel* turn = labelWithText(page(form), "Поворот", 2048);
  ASSERT_NE(turn, nullptr);
  EXPECT_GE(turn->y(), vertical(form)->value());
  EXPECT_LE(turn->y() + turn->height(),
            vertical(form)->value() + form.scrollArea()->viewport()->height());
  form.showAt(std::nullopt);
  EXPECT_EQ(vertical(form)->value(), 965) << "no construct: where the help first opens, not the "
                                             "last topic, which would read as this line's";
}

// A piece of text that ran into the next piece on its row, or off the page, would be cut off
// or overprinted on the pupil's screen.
TEST(HelpPage, NoTextRunsIntoTheNextPieceOrOffThePage) {
  HelpWindow form(someCommands());
  form.showAndRaise();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Direct children share the page's coordinates, so their x and y can be compared with one
  // another. Boxes and rules count as pieces too, not just labels.
  const QList<QWidget*> pieces = page(form)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QLabel* label : page(form)->findChildren<QLabel*>()) {
    SCOPED_TRACE(label->text().toStdString());
    // Measured from the text, not the widget's width, since a label may be wider than its text or
    // too narrow for it. The result depends on the fonts the machine really has.
    const int right = label->x() + label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_LE(right, page(form)->width());
    for (QWidget* other : pieces) {
      // Tops one pixel apart still count as one row: pieces at y 88 and 89 are compared, at 88 and
      // 90 they are not.
      const bool sameRow = std::abs(other->y() - label->y()) <= 1;
      if (other != label && sameRow && other->x() > label->x()) {
        // Touching is allowed, so a text that ends at x 552 may be followed by a piece starting
        // there.
        EXPECT_LE(right, other->x());
      }
    }
  }
}

}  // namespace

namespace {

TEST(HelpWindow, EscapeClosesIt) {
  windows::HelpWindow form;
  form.showAndRaise();
  // Sent to the window itself, so no child needs the focus first.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isHidden());
}

}  // namespace

namespace {

// One document to a screen reader: its headings, every text reached by the keyboard, each
// example named, and Shift+F1's construct where the focus starts.
TEST(HelpWindow, IsOneDocumentWithHeadingsNamedExamplesAndTheFocusAtTheConstruct) {
  HelpWindow form(someCommands());
  // QAccessible owns the interfaces it returns, so they are not deleted here.
  QAccessibleInterface* document = QAccessible::queryAccessibleInterface(page(form));
  EXPECT_EQ(document->role(), QAccessible::Document);
  QStringList headings;
  int unfocusable = 0;
  for (QLabel* label : page(form)->findChildren<QLabel*>()) {
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(label);
    if (text->role() == QAccessible::Heading) headings << text->text(QAccessible::Name);
    // A plain QLabel has NoFocus by default, so the page must set a policy on each label; a newly
    // added one that lacks it is counted here.
    if (label->focusPolicy() == Qt::NoFocus) ++unfocusable;
  }
  EXPECT_EQ(unfocusable, 0);
  EXPECT_TRUE(headings.contains(QStringLiteral("Обьявление цикла")));
  EXPECT_TRUE(headings.contains(QStringLiteral("Основные команды")));
  // The same corner as the first box in the test of example lines; moving that box means changing
  // both places.
  EXPECT_EQ(exampleAt(form, 272, 120)->accessibleName(),
            QStringLiteral("Пример 1: Обьявление программы"));
  EXPECT_EQ(exampleAt(form, 200, 1928)->accessibleName(),
            QStringLiteral("Пример: Прыжок, в условии"));
  for (QPlainTextEdit* box : page(form)->findChildren<QPlainTextEdit*>()) {
    EXPECT_FALSE(box->accessibleName().isEmpty());
  }

  form.showAt(lang::kProcedureStart);
  // focusWidget() gives the child that last took the focus within this window, so the check does
  // not depend on the window being the active one.
  auto* focused = qobject_cast<QLabel*>(form.focusWidget());
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(focused->text().startsWith(QStringLiteral("Далее, для открытия процедуры")))
      << focused->text().toStdString();
}

}  // namespace
