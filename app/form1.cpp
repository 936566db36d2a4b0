/*
 * Builds the main window at fixed coordinates and turns button clicks into moves of the executor.
 * A click runs its handler inside guarded, the handler changes world_, and showMarker then hands
 * the new pen position and the canvas's changed area to the overlay. world_ holds the state they
 * share: the cell size, the work mode and the heading. FormCreate sets the size and mode from the
 * settings before the layout, the field and the marker are brought into line with them.
 */
#include "app/form1.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/dialogs.h"
#include "app/field_view.h"
#include "app/text.h"
#include "files/settings_file.h"
#include "windows/fonts.h"

namespace app {
namespace {

// The client area the controls were laid out in.
constexpr int kClientWidth = 1007;
constexpr int kClientHeight = 509;

QFont uiFont(int pixelHeight, bool bold = false) {
  return windows::windowsFont(QStringLiteral("MS Sans Serif"), pixelHeight, {bold});
}

// Hands the widget to its parent and returns the same pointer, so a control is made, placed and
// stored in one expression. The coordinates are relative to that parent.
template <class W>
W* place(W* widget, QWidget* parent, int left, int top, int width, int height) {
  widget->setParent(parent);
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* label(QWidget* parent, const char* utf8, int left, int top, int width, int height,
              const QFont& font) {
  auto* l = place(new QLabel(QString::fromUtf8(utf8)), parent, left, top, width, height);
  l->setFont(font);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

QPushButton* button(QWidget* parent, const char* utf8, int left, int top, int width, int height) {
  return place(new QPushButton(QString::fromUtf8(utf8)), parent, left, top, width, height);
}

}  // namespace

// Rich1 is made in the initialiser list, ahead of createControls, because text_ is bound to it and
// world_ to text_; createControls only places it.
TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      Rich1(new QPlainTextEdit),
      dialogs_(dialogs),
      text_(*Rich1),
      world_(text_),
      projects_(*this, dialogs, this),
      tasks_([this](const files::TaskLook& look) { showTask(look); }) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Zolt"));
  // Sizeable, but no maximise box: the controls keep their places whatever the size.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);
  setFont(uiFont(11));
  // The menu comes before the resize, which adds the menu bar's height to kClientHeight so that
  // the bar takes no room from the controls.
  createControls();
  createMenu();
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  move(3, 108);
  // Installed on the application, so that eventFilter sees a key event before the focused editor
  // does.
  qApp->installEventFilter(this);
  // The creation handler is the reset itself; a failure is shown and the window still comes up.
  guarded([this] { TForm1::FormCreate(); });
}

// Taken off first, so that no event reaches eventFilter while the members and child widgets are
// being destroyed.
TForm1::~TForm1() { qApp->removeEventFilter(this); }

void TForm1::createControls() {
  auto* client = new QWidget;
  client->setMinimumSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  Label2 = label(client, "Программный код:", 56, 8, 137, 16, uiFont(13, true));
  place(Rich1, client, 8, 24, 225, 433);
  Rich1->setFont(uiFont(13));
  Rich1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Rich1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Rich1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Label1 = label(client, "Новый проект", 448, 0, 120, 20, uiFont(16, true));
  Label1->setWordWrap(false);
  mage1 = place(new FieldImage(world_.canvas().image(), client), client, 248, 24, 500, 400);
  // Same bounds as mage1 and made after it, so it lies on top; siblings stack in the order they
  // are created.
  Box2 = place(new MarkerOverlay(world_.canvas().image(), client), client, 248, 24, 500, 400);
  Button2 = button(client, "поворот", 256, 440, 129, 25);
  Button1 = button(client, "шаг", 432, 440, 129, 25);
  Button3 = button(client, "прыжок", 608, 440, 129, 25);
  // Covers the place of the three command buttons: they span 440 to 465 downwards, this one 432 to
  // 465. applyLayout must therefore show either it or them.
  Button4 = button(client, "Выполнить", 248, 432, 497, 33);
  Edit1 = place(new QLineEdit, client, 8, 480, 993, 24);
  Edit1->setFont(uiFont(13));
  Edit1->setReadOnly(true);
  Edit1->hide();
  Label3 = label(client, "Текст задачи:", 832, 8, 106, 16, uiFont(13, true));
  Memo1 = place(new QPlainTextEdit, client, 760, 24, 233, 193);
  Memo1->setFont(uiFont(16));
  Memo1->setPlainText(QStringLiteral("Задача не выбрана"));
  Bevel1 = place(new QFrame, client, 760, 232, 235, 233);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  // Lies over Bevel1 in the same rectangle and starts hidden, which leaves the frame and Label4's
  // text in view.
  Image1 = place(new QLabel, client, 760, 232, 235, 233);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->hide();
  Label4 = label(client, "Нет картинки", 824, 336, 121, 24, uiFont(19));

  const std::pair<QWidget*, const char*> names[] = {
      {Label2, "Label2"}, {Rich1, "Rich1"},     {Label1, "Label1"},   {mage1, "mage1"},
      {Box2, "Box2"},     {Button2, "Button2"}, {Button1, "Button1"}, {Button3, "Button3"},
      {Button4, "Button4"}, {Edit1, "Edit1"},   {Label3, "Label3"},   {Memo1, "Memo1"},
      {Bevel1, "Bevel1"}, {Image1, "Image1"},   {Label4, "Label4"}};
  for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));

  // One chain serves both work modes, since Tab passes over hidden controls. It starts at Button1,
  // although Button2 stands further left.
  QWidget::setTabOrder(Button1, Button2);
  QWidget::setTabOrder(Button2, Button3);
  QWidget::setTabOrder(Button3, Button4);
  QWidget::setTabOrder(Button4, Edit1);
  QWidget::setTabOrder(Edit1, Rich1);
  QWidget::setTabOrder(Rich1, Memo1);

  // Each handler runs inside guarded because an exception must not leave a slot and pass into Qt's
  // event loop.
  connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { guarded([this] { Button3Click(); }); });
  connect(Button4, &QPushButton::clicked, this, [this] { guarded([this] { Button4Click(); }); });
}

// Shows the message of a std::exception in a box and returns normally. Nothing is rolled back:
// what f changed before it threw stays changed, and the rest of f is skipped.
void TForm1::guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    dialogs_.showError(this, errorBoxText(toQt(e.what())));
  }
}

void TForm1::FormCreate() {
  text_.clear();
  runState_.ListBox1.clear();
  for (const char* line : {"программа 123", "начало", "конец"}) {
    text_.append(lang::utf8ToCp1251(line));
  }
  const files::SettingsValues settings = files::readSettingsFile();
  // Refused before anything changes, so the grid never loops and the executor stays inside.
  field::requireUsableCellSize(settings.cellSize);
  // Both values must be in place before the calls below: applyLayout chooses the controls by
  // WorkMode, and showMarker sizes the marker by CellSize. The marker comes last, so that it is
  // drawn where the reset leaves the pen.
  world_.CellSize = settings.cellSize;
  world_.WorkMode = settings.workMode;
  applyLayout();
  world_.resetField();
  showMarker();
}

// Switches the controls between the modes; a WorkMode that is neither leaves them as they are.
// Read-only bars only the pupil's typing, so the program can still change Rich1's text in manual
// mode.
void TForm1::applyLayout() {
  if (world_.WorkMode == field::kManualMode) {
    Button4->hide();
    Rich1->setReadOnly(true);
    Edit1->show();
    Button1->show();
    Button2->show();
    Button3->show();
  } else if (world_.WorkMode == field::kProgramMode) {
    Button1->hide();
    Button2->hide();
    Button3->hide();
    Button4->show();
    Edit1->show();
    Rich1->setReadOnly(false);
    Rich1->show();
  }
}

// The size and the position come from the caller, but the heading is read from world_. The
// canvas's changed area goes along with the marker, so one repaint brings up both the new lines
// and the marker.
void TForm1::cursorShow(std::uint16_t c, std::int32_t x, std::int32_t y) {
  Box2->show(field::markerPolygon(c, x, y, world_.Heading), world_.canvas().takeDirty());
}

void TForm1::showMarker() {
  const QPoint p = world_.penPos();
  cursorShow(world_.CellSize, p.x(), p.y());
}

void TForm1::shag() { world_.shag(); }
void TForm1::prizok() { world_.prizok(); }

// The marker is shown after the move, since it reads the pen's new position. If the move throws,
// showMarker is skipped and guarded reports the error.
void TForm1::Button1Click() {
  shag();
  showMarker();
}

void TForm1::Button2Click() {
  world_.turn();
  showMarker();
}

void TForm1::Button3Click() {
  prizok();
  showMarker();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The menu's shortcuts win over an editor's own use of the key (Ctrl+A selects all there).
  if (event->type() == QEvent::ShortcutOverride) {
    // A ShortcutOverride event is a QKeyEvent, so the cast holds. The combination includes the
    // modifiers: Ctrl+A and plain A are different entries.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    if (menuShortcuts_.contains(pressed)) {
      // Qt asks the focused widget first whether it wants the key for itself. Ignoring the event
      // and returning true keeps the editor from claiming it, so the key goes on to the menu's
      // shortcut.
      event->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace app
