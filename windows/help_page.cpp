/*
 * Builds the help page as one widget whose children stand at fixed pixel positions. buildHelpPage
 * walks the kPage table in order and hands each entry to a helper that makes a label, an example
 * box or a rule, then adds the later commands as rows stacked beneath and sets the page height
 * from where they end. The accessibility factory recognises the page by its object name and a
 * heading by a property, so both marks have to be in place before Qt first asks for an interface.
 * helpPageYOf repeats positions from kPage by hand, so moving a row there means changing it too.
 */
#include "windows/help_page.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "windows/fonts.h"

namespace windows {
namespace {

// The kind picks the helper in buildHelpPage and, for labels, the look in labelStyle. kHeading,
// kKeyword and kColumn also steer how the examples after them are named for a screen reader.
enum class Kind {
  kTitle,
  kHeading,
  kText,
  kUnderlinedText,
  kKeyword,
  kPlainKeyword,  // keyword look without the underline: the page shows "Кон" that way
  kUsage,
  kColumn,
  kExample,
  kLoopExample,  // the loop column's boxes, whose long header line needs a horizontal scroll bar
  kRule,
};

// The kPage rows fill this by position, with y before x, the reverse of Qt's move and setGeometry.
// So {88, 440, ...} stands 440 pixels from the left and 88 from the top.
struct Piece {
  int y;
  int x;
  Kind kind;
  const char* text;  // example boxes: their lines joined by '\n'
  int width = 0;     // example boxes and rules only
  // Rules leave this at 0, because addRule gives them a height of its own.
  int height = 0;    // example boxes only
};

// The page from top to bottom. The texts are the program's own: spelling, double blanks
// and trailing blanks are kept on purpose.
constexpr Piece kPage[] = {
    {8, 232, Kind::kTitle, "Список команд и их применение:"},

    {40, 272, Kind::kHeading, "Обьявление программы"},
    {64, 8, Kind::kRule, "", 721},
    {88, 200, Kind::kText, "Программа обьявляется командой "},
    {88, 440, Kind::kKeyword, "Программа"},
    {104, 160, Kind::kText, "После чего следует имя программы (Любое, на ваше усмотрение)"},
    {120, 272, Kind::kExample, "Программа Квадрат\n. . .", 201, 41},
    {168, 136, Kind::kText, "После чего пишется команда "},
    {168, 344, Kind::kKeyword, "Начало"},
    {168, 408, Kind::kText, ",котороя открывает программу"},
    {192, 272, Kind::kExample, "Программа Квадрат\nНачало\n. . .", 201, 57},
    {256, 264, Kind::kText, "Далее следут сам код программы."},
    {280, 144, Kind::kText, "После чего пишется команда "},
    {280, 352, Kind::kKeyword, "Конец"},
    {280, 416, Kind::kText, ",для закрытия программы"},
    {304, 272, Kind::kExample, "Программа Квадрат\nНачало\n. . .\nКонец", 201, 65},
    {376, 128, Kind::kUnderlinedText,
     "Таким образом программа всегда должна иметь ИМЯ, ее НАЧАЛО и КОНЕЦ."},
    {400, 8, Kind::kRule, "", 721},

    {416, 296, Kind::kHeading, "Обьявление цикла"},
    {439, 8, Kind::kRule, "", 721},
    {464, 80, Kind::kText, "Для обьявления цикла используется команда"},
    {464, 392, Kind::kKeyword, "Пока впереди не край повторять"},
    {485, 272, Kind::kExample, "Пока впереди не край повторять\n. . .", 201, 65},
    {557, 176, Kind::kText, "После чего для открытия цикла используется команда -"},
    {558, 552, Kind::kKeyword, "Нц"},
    {581, 272, Kind::kExample, "Пока впереди не край повторять\nнц\n. . .", 201, 65},
    {654, 248, Kind::kUnderlinedText, "Далее следует сам программный код"},
    {678, 200, Kind::kText, "Далее следует команда"},
    {678, 376, Kind::kKeyword, "Кц"},
    {678, 416, Kind::kText, "для закрытия цикла"},
    {699, 272, Kind::kExample, "Пока впереди не край повторять\nнц\n. . . \nкц", 201, 65},
    {776, 8, Kind::kRule, "", 721},

    {791, 272, Kind::kHeading, "Обьявление процедуры"},
    {815, 8, Kind::kRule, "", 721},
    {831, 160, Kind::kText, "Для обьявления процедуры используется команда -"},
    {831, 512, Kind::kKeyword, "Процедура"},
    {847, 168, Kind::kText, "После чего следует имя процедуры(любое, на ваше усмотрение )"},
    {863, 272, Kind::kExample, "Процедура Линия\n. . .", 201, 65},
    {929, 176, Kind::kText, "Далее, для открытия процедуры исползуется  команды - "},
    {928, 552, Kind::kKeyword, "Нач"},
    {952, 272, Kind::kExample, "Процедура Линия\nНач\n. . .", 201, 65},
    {1025, 296, Kind::kUnderlinedText, "Далее следует сам код"},
    {1048, 184, Kind::kText, "Далее для закрытия процедуры исползуется команда -"},
    {1048, 552, Kind::kPlainKeyword, "Кон"},
    {1075, 272, Kind::kExample, "Процедура Линия\nНач\n. . .\nКон", 201, 65},
    {1152, 8, Kind::kRule, "", 713},

    {1166, 272, Kind::kHeading, "Обьявление ветвления"},
    {1189, 8, Kind::kRule, "", 713},
    {1201, 200, Kind::kText, "Для обьявления ветвления используется команда -"},
    {1222, 184, Kind::kKeyword, "Если впереди не край"},
    {1222, 360, Kind::kText, "или"},
    {1222, 392, Kind::kKeyword, "Если впереди край"},
    {1246, 264, Kind::kExample, "Если впереди не край \n. . .", 209, 65},
    {1313, 224, Kind::kText, "Далее всегда прописывается команда - "},
    {1313, 488, Kind::kKeyword, "То"},
    {1334, 104, Kind::kText,
     "После которой просываются команды следующие после выполнения ветвления"},
    {1358, 264, Kind::kExample, "Если апереди не край \nто . . .\n. . .", 209, 65},
    {1426, 152, Kind::kText, "Далее можно (по желанию) прописывается команда -"},
    {1426, 504, Kind::kKeyword, "Иначе"},
    {1445, 153, Kind::kText, "После которой следует команды для не выполнения условия"},
    {1466, 264, Kind::kExample, "Если впереди не край \nто . . .\nиначе . . .\n. . .", 209, 65},
    {1541, 152, Kind::kText, "Далее для закрытия ветвления используется команда -"},
    {1541, 520, Kind::kKeyword, "Кв"},
    {1570, 264, Kind::kExample, "Если впереди не край \nто . . \nиначе . . .\nКв", 209, 65},
    {1647, 8, Kind::kRule, "", 721},

    {1656, 288, Kind::kHeading, "Основные команды"},
    {1680, 8, Kind::kRule, "", 721},
    {1696, 8, Kind::kKeyword, "Шаг"},
    {1696, 40, Kind::kText,
     "- команда, при которой осуществляется  перемещения  ЗОЛТа на один шаг вперед с "
     "рисованием линии."},
    {1720, 328, Kind::kUsage, "Применение"},
    {1736, 56, Kind::kColumn, "В программе:"},
    {1736, 240, Kind::kColumn, "В условии:"},
    {1736, 440, Kind::kColumn, "В цикле:"},
    {1736, 600, Kind::kColumn, "В процедуре:"},
    {1752, 16, Kind::kExample, "Программа БББ\nначало \n. . .\nШАГ\n. . .\nконец", 145, 89},
    {1752, 200, Kind::kExample, ". . .\nЕсли впереди не край\nто ШАГ\nкв\n. . .", 145, 89},
    {1752, 384, Kind::kLoopExample, ". . .\nПока впереди не край повторять\nнц\nШАГ\nкц", 145, 89},
    {1752, 560, Kind::kExample, "Процедура ААА\nнач\nШАГ\nкон\n. . .", 145, 81},

    {1871, 8, Kind::kKeyword, "Прыжок"},
    {1872, 72, Kind::kText,
     "- команда, при которой осуществляется  перемещения  ЗОЛТа на один шаг вперед."},
    {1896, 328, Kind::kUsage, "Применение:"},
    {1912, 48, Kind::kColumn, "В программе"},
    {1912, 240, Kind::kColumn, "В условии"},
    {1912, 440, Kind::kColumn, "В цикле"},
    {1912, 592, Kind::kColumn, "В процедуре"},
    {1928, 16, Kind::kExample, "Программа БББ\nначало\n. . . \nПРЫЖОК\n. . . \nконец", 145, 89},
    {1928, 200, Kind::kExample, ". . .\nЕсли впереди не край \nто ПРЫЖОК\nкв\n. . .", 145, 89},
    {1928, 384, Kind::kLoopExample, ". . .\nПока впереди не край повторять\nнц\nПРЫЖОК\nкц", 145,
     89},
    {1928, 568, Kind::kExample, "Процедура ААА\nнач\nПРЫЖОК\nкон\n. . .", 145, 89},

    {2048, 8, Kind::kKeyword, "Поворот"},
    {2048, 80, Kind::kText,
     "- команда, при которой осуществляется  поворот на 90 градусов против часовой стрелки."},
    {2072, 328, Kind::kUsage, "Применение"},
    {2088, 56, Kind::kColumn, "В программе"},
    {2088, 240, Kind::kColumn, "В условии"},
    {2088, 432, Kind::kColumn, "В цикле"},
    {2088, 600, Kind::kColumn, "В процедуре"},
    {2104, 16, Kind::kExample, "Программа БББ\nначало\n. . . \nПОВОРОТ\n. . .\nконец", 145, 89},
    {2104, 200, Kind::kExample, ". . .\nЕсли впереди край \nто ПОВОРОТ\nкв\n. . .", 145, 89},
    {2104, 384, Kind::kLoopExample, "Пока впереди не край повторять\nнц\n. . .\nПОВОРОТ\nкц", 145,
     89},
    {2104, 560, Kind::kExample, "Процедура ААА\nнач\nПОВОРОТ\nкон\n. . .", 145, 89},
    {2198, 8, Kind::kRule, "", 721},
};

// The commands added to the program since the page was written, told in its manner: the
// caption (and key) in the keyword style, and below it what the command does. Laid out under
// the language's part, one after the other: the menu's first, as the menu gives them, then
// these, which live in the editor and the error line rather than in the menu.
constexpr int kAddedHeadingY = kLanguagePartHeight + 9;
// With the language's part ending at 2207, the heading stands at 2216, its rule fills 2240 to
// 2249, and the first caption follows at 2256.
constexpr int kAddedFirstRowY = kAddedHeadingY + 40;
constexpr int kAddedTextX = 24;
// Each line is a label of its own and does not wrap, so a long text must already be split into
// lines in its table. A caption with three lines takes 4 * 18 pixels plus the gap of 8, 80 in all.
constexpr int kAddedLineStep = 18;
constexpr int kAddedRowGap = 8;

// Holds UTF-8 literals; addAddedCommands turns them into HelpCommand, so that these rows and the
// menu's go through one layout loop.
struct EditorCommand {
  const char* caption;
  // An entry with fewer than three lines gets nullptr in the rest, which addAddedCommands skips; a
  // fourth line does not compile until the array grows.
  std::array<const char*, 3> lines;  // unused lines nullptr
};

// The order here is the order on the page. Literals with no comma between them join into one line,
// as the first two of the second entry do, so a comma added or dropped there changes the number of
// rows.
const EditorCommand kEditorCommands[] = {
    {"Справка  (Shift+F1)",
     {"- в тексте программы открывает эту справку там, где написано о команде, на которой стоит",
      "курсор. То же делает строка «Справка по команде» в меню правой кнопки мыши. Если задержать",
      "мышь на команде, появится строка о том, что она делает."}},
    {"Подсказка  (Ctrl+Пробел)",
     {"- предлагает команды, которые начинаются с набранных букв; после двух букв список "
      "появляется",
      "сам. Стрелки выбирают, Enter или Tab вставляет, Esc закрывает список. Цикл и ветвление",
      "вставляются целиком, вместе с «нц» и «кц» или «то» и «кв»."}},
    {"Что значит ошибка",
     {"- двойной щелчок по строке ошибки, клавиша Enter в ней или кнопка «?» в её конце объясняют",
      "ошибку и показывают неправильный и правильный пример. Это же объяснение появляется, если",
      "задержать мышь на строке программы, отмеченной ошибкой."}},
};

// addLabel sets this property and helpPageInterface reads it; a widget without it reads as false.
const char* const kHeadingProperty = "helpHeading";

const QColor kMaroon{128, 0, 0};
const QColor kOlive{128, 128, 0};
const QString kPageFont = QStringLiteral("MS Sans Serif");

// pixelHeight ends up in QFont::setPixelSize, not as a point size, so the text keeps its
// proportion to the page's pixel positions.
struct LabelStyle {
  QColor color;
  int pixelHeight;
  FontStyle font;
};

LabelStyle labelStyle(Kind kind) {
  switch (kind) {
    case Kind::kTitle: return {kMaroon, 16, {.bold = true, .underline = true}};
    case Kind::kHeading: return {kOlive, 16, {.bold = true}};
    case Kind::kUnderlinedText: return {Qt::black, 13, {.underline = true}};
    case Kind::kKeyword: return {kMaroon, 13, {.bold = true, .underline = true}};
    case Kind::kPlainKeyword: return {kMaroon, 13, {.bold = true}};
    case Kind::kUsage: return {kMaroon, 13, {}};
    case Kind::kColumn: return {kOlive, 11, {}};
    // This is the look of kText. Example boxes and rules have no style here, since buildHelpPage
    // sends them to their own helpers.
    default: return {Qt::black, 13, {}};
  }
}

// The page is one document to a screen reader: its headings are headings, and every text
// takes the keyboard's focus in the page's order, so the reader walks it piece by piece and
// jumps from heading to heading.
QAccessibleInterface* helpPageInterface(const QString& /*className*/, QObject* object) {
  // The factory serves the whole program, so it is also asked about objects outside this page. The
  // cast below is valid only once the object is known to be a widget.
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (widget->objectName() == QLatin1String("helpPage")) {
    return new QAccessibleWidget(widget, QAccessible::Document);
  }
  if (widget->property(kHeadingProperty).toBool()) {
    return new QAccessibleWidget(widget, QAccessible::Heading);
  }
  // Null leaves the object to the other factories and to Qt's own interfaces, so ordinary labels
  // and the example boxes keep their usual roles.
  return nullptr;
}

// The initialiser of a local static runs on the first call only, so building another page does not
// register the factory again.
void installHelpPageAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(helpPageInterface);
    return true;
  }();
  (void)installed;
}

// x and y are page coordinates of the label's top left corner; its size comes from the text. The
// label starts without a parent and joins the page only after a heading has its mark.
void addLabel(QWidget* page, int y, int x, Kind kind, const QString& text) {
  const LabelStyle style = labelStyle(kind);
  // Marked before anything could ask for its interface, which Qt then keeps.
  auto* label = new QLabel;
  const bool heading = kind == Kind::kTitle || kind == Kind::kHeading;
  if (heading) label->setProperty(kHeadingProperty, true);
  // From here the page owns the label. The page is not shown yet, so the label appears together
  // with it and needs no show() of its own.
  label->setParent(page);
  label->setText(text);
  // A plain QLabel takes no focus; these flags give it a focus policy and let the pupil select and
  // copy the text.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The heading role comes with a plain QAccessibleWidget, which does not read a label's text, so
  // without this name a heading would be announced as empty.
  if (heading) label->setAccessibleName(text);
  label->setFont(closestFont(kPageFont, style.pixelHeight, style.font));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, style.color);
  label->setPalette(palette);
  label->move(x, y);
  // Measures the text in the font set above, so it has to come after setFont; otherwise the label
  // would keep a size that fits another font.
  label->adjustSize();
}

void addLabel(QWidget* page, const Piece& piece) {
  // The text goes in untrimmed, which keeps the blanks the table holds on purpose.
  addLabel(page, piece.y, piece.x, piece.kind, QString::fromUtf8(piece.text));
}

// Editable, but nothing reads what the pupil types into it. name says which example it is.
void addExample(QWidget* page, const Piece& piece, const QString& name) {
  auto* box = new QPlainTextEdit(QString::fromUtf8(piece.text), page);
  box->setAccessibleName(name);
  // Otherwise Tab would type a tab into the box and the keyboard's focus could not leave it that
  // way.
  box->setTabChangesFocus(true);
  box->setFont(closestFont(kPageFont, 11));
  // Each line of the example stays one line in the box, as the fixed heights expect; wrapping
  // would push the last lines out of sight.
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Qt's default margin is 4 pixels; the smaller one leaves more room for text in boxes only 41 to
  // 89 pixels tall.
  box->document()->setDocumentMargin(2);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setHorizontalScrollBarPolicy(piece.kind == Kind::kLoopExample ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
  box->setGeometry(piece.x, piece.y, piece.width, piece.height);
}

void addRule(QWidget* page, const Piece& piece) {
  auto* rule = new QFrame(page);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  // QFrame draws a horizontal line at the middle of its height, so a rule listed at y 64 shows at
  // about 68.
  rule->setGeometry(piece.x, piece.y, piece.width, 9);
}

// The added commands' heading, rule and rows; returns the page y below the last row.
int addAddedCommands(QWidget* page, const std::vector<HelpCommand>& menuCommands) {
  addLabel(page, {kAddedHeadingY, 200, Kind::kHeading, "Выполнение программы и другие команды"});
  addRule(page, {kAddedHeadingY + 24, 8, Kind::kRule, "", 721});
  // A copy, because the caller's list is const and the editor's commands are appended after it.
  std::vector<HelpCommand> commands = menuCommands;
  for (const EditorCommand& command : kEditorCommands) {
    HelpCommand told{QString::fromUtf8(command.caption), {}};
    for (const char* line : command.lines) {
      if (line != nullptr) told.lines << QString::fromUtf8(line);
    }
    commands.push_back(std::move(told));
  }
  // A command with one line puts its caption at 2256 and the line at 2274, and the next caption
  // comes at 2300.
  int y = kAddedFirstRowY;
  for (const HelpCommand& command : commands) {
    addLabel(page, y, 8, Kind::kKeyword, command.caption);
    y += kAddedLineStep;
    for (const QString& line : command.lines) {
      addLabel(page, y, kAddedTextX, Kind::kText, line);
      y += kAddedLineStep;
    }
    y += kAddedRowGap;
  }
  // The gap after the last row is included and serves as the page's bottom margin. With no menu
  // commands, the three editor rows of 80 pixels end at 2496.
  return y;
}

}  // namespace

// The page owns all the pieces. Without a parent the page belongs to the caller, as in HelpWindow,
// whose scroll area takes it over.
QWidget* buildHelpPage(const std::vector<HelpCommand>& menuCommands, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setFont(closestFont(kPageFont, 11));
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  page->setPalette(palette);
  // A child widget does not paint its own background by default, so the window colour set above
  // would not show without this.
  page->setAutoFillBackground(true);
  installHelpPageAccessibility();
  page->setObjectName(QStringLiteral("helpPage"));
  page->setAccessibleName(QStringLiteral("Список команд и их применение"));
  // Each example is named by what it shows: its section, or its command and the column it
  // stands in.
  QString section;
  QString command;
  // The x and caption of each column heading seen since the last section or command; empty while
  // the examples belong to a section.
  std::vector<std::pair<int, QString>> columns;
  int inSection = 0;
  for (const Piece& piece : kPage) {
    // Called for example pieces only, because each call in a section advances inSection; calling
    // it for other pieces would leave holes in the numbering.
    auto exampleName = [&] {
      if (columns.empty()) return QStringLiteral("Пример %1: %2").arg(++inSection).arg(section);
      const auto nearest =
          std::min_element(columns.begin(), columns.end(), [&piece](const auto& a, const auto& b) {
            // Boxes do not line up with their captions, so the nearest x decides. Under «Шаг» the
            // box at 200 is 144 from the caption at 56, 40 from the one at 240 and 240 from the
            // one at 440, which gives "Пример: Шаг, в условии".
            return std::abs(a.first - piece.x) < std::abs(b.first - piece.x);
          });
      QString column = nearest->second;
      // Some captions in the table end in a colon and others do not; without it the names read
      // alike for every command.
      if (column.endsWith(QLatin1Char(':'))) column.chop(1);
      return QStringLiteral("Пример: %1, %2").arg(command, column.toLower());
    };
    // Trimmed for the names only; the labels and boxes take their text from the piece itself.
    const QString text = QString::fromUtf8(piece.text).trimmed();
    if (piece.kind == Kind::kHeading) {
      section = text;
      inSection = 0;
      // With no columns left, the examples that follow are numbered within this section, starting
      // from 1.
      columns.clear();
    } else if (piece.kind == Kind::kKeyword && piece.x == 8) {
      // Only a keyword at the left margin, x 8, opens a command's description; those further right
      // are words within a sentence. The columns are dropped so that this command's boxes cannot
      // match the previous one's captions.
      command = text;
      columns.clear();
    } else if (piece.kind == Kind::kColumn) {
      // Captions must come before their boxes in kPage, or the boxes would be named by section and
      // number instead.
      columns.emplace_back(piece.x, text);
    }
    switch (piece.kind) {
      case Kind::kExample:
      case Kind::kLoopExample: addExample(page, piece, exampleName()); break;
      case Kind::kRule: addRule(page, piece); break;
      default: addLabel(page, piece); break;
    }
  }
  // The page has no layout to give it a size, so the fixed height is what makes a resizing scroll
  // area scroll it rather than fit it to the view. The width stays free to follow the window.
  page->setFixedHeight(addAddedCommands(page, menuCommands));
  return page;
}

// The result is in page coordinates; HelpWindow scrolls to 8 pixels above it and focuses the
// leftmost label of that row, accepting labels up to 3 pixels higher. Where a row's pieces differ
// by a pixel, the smaller y is given: 557 for a row with pieces at 557 and 558.
int helpPageYOf(lang::Keyword construct) {
  switch (construct) {
    case lang::kProgram: return 40;
    case lang::kProgramStart: return 168;
    case lang::kProgramEnd: return 280;
    case lang::kLoopHeader: return 416;
    case lang::kLoopStart: return 557;
    case lang::kLoopEnd: return 678;
    case lang::kProcedure:
    case lang::kCall: return 791;
    case lang::kProcedureStart: return 928;
    case lang::kProcedureEnd: return 1048;
    case lang::kIfNoEdge:
    // Both conditions are taught side by side in the row at 1222, so they share the section's
    // heading.
    case lang::kIfEdge: return 1166;
    case lang::kThen: return 1313;
    case lang::kElse: return 1426;
    case lang::kBranchEnd: return 1541;
    case lang::kStep: return 1696;
    case lang::kJump: return 1871;
    case lang::kTurn: return 2048;
  }
  // A value that matches no case leads to the top of the page.
  return 0;
}

}  // namespace windows
