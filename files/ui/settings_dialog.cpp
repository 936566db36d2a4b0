/*
 * Builds a small settings window at fixed pixel positions and carries two values, the cell size
 * and the working mode, between its combo boxes, size.ini and the main window. FormCreate fills
 * the boxes from the file; accepting checks the typed size, writes the file and then passes the
 * new state on through the hooks. Button clicks go through runGuarded, which leaves exceptions to
 * the guard hook or shows them in an error box. Widgets hold QString and the file code takes
 * Windows-1251, so text crosses over through fromCp and toCp.
 */
#include "files/ui/settings_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "field/world.h"
#include "files/settings_file.h"
#include "files/settings_writer.h"
#include "lang/cp1251.h"

namespace files {
namespace {

QString fromCp(const std::string& cp1251) { return QString::fromStdString(lang::cp1251ToUtf8(cp1251)); }
std::string toCp(const QString& text) { return lang::utf8ToCp1251(text.toStdString()); }

// Both a list entry and the value Button2Click compares with: any other text in the editable box,
// including the one-"м" spelling set by FormCreate, counts as program mode.
const QString kManual = QStringLiteral("Ручной режим");

// The parent owns the new widget and deletes it, so the plain pointers kept in the form's members
// need no delete.
template <class T>
T* place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* w = new T(parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setGeometry(left, top, width, height);
  return w;
}

QLabel* label(QWidget* parent, const char* name, int left, int top, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = l->font();
  f.setPixelSize(13);
  l->setFont(f);
  l->move(left, top);
  // Must follow setFont: the label's size is measured with the font it has at this moment.
  l->adjustSize();
  return l;
}

}  // namespace

TForm2::TForm2(files::Dialogs& dialogs, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dialogs_(dialogs),
      hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Настройки"));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(11);
  // Set before buildControls, whose label() starts from the inherited font and changes only its
  // pixel size.
  setFont(f);
  // Client area of a 260 x 250 window with a classic frame and caption.
  setFixedSize(252, 223);
  move(488, 277);
  buildControls();
}

void TForm2::buildControls() {
  GroupBox2 = place<QGroupBox>(this, "GroupBox2", 8, 8, 241, 9);
  Combo1 = place<QComboBox>(this, "Combo1", 24, 32, 81, 21);
  Combo1->setEditable(true);
  Combo1->addItems({"10", "20", "25", "50", "100"});
  Combo1->setEditText(QStringLiteral("10"));
  Label1 = label(this, "Label1", 120, 32, QStringLiteral("-Размер ячеек:"));
  GroupBox1 = place<QGroupBox>(this, "GroupBox1", 8, 64, 241, 9);
  Label2 = label(this, "Label2", 80, 88, QStringLiteral("Режим работы:"));
  Box2 = place<QComboBox>(this, "Box2", 16, 112, 217, 21);
  Box2->setEditable(true);
  Box2->addItems({kManual, QStringLiteral("Программный режим")});
  Box2->setEditText(kManual);
  GroupBox3 = place<QGroupBox>(this, "GroupBox3", 8, 144, 241, 9);
  Button1 = place<QPushButton>(this, "Button1", 16, 168, 97, 33);
  Button1->setText(QStringLiteral("Отменить"));
  Button2 = place<QPushButton>(this, "Button2", 144, 168, 97, 33);
  Button2->setText(QStringLiteral("Принять"));
  setTabOrder(Combo1, Box2);
  setTabOrder(Box2, Button1);
  setTabOrder(Button1, Button2);
  connect(Button1, &QPushButton::clicked, this, [this] { runGuarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { runGuarded([this] { Button2Click(); }); });
}

void TForm2::runGuarded(const std::function<void()>& handler) {
  if (hooks_.guard) {
    hooks_.guard(handler);
    return;
  }
  try {
    handler();
  } catch (const std::exception& e) {
    QString text = fromCp(e.what());
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    dialogs_.showError(this, text);
  }
}

void TForm2::FormCreate() {
  // Read before anything changes: if this throws, the cell size, the mode and both boxes keep
  // their former state.
  const SettingsValues v = readSettingsFile();
  SettingsCellSize = v.cellSize;
  if (hooks_.setWorkMode) hooks_.setWorkMode(v.workMode);
  Combo1->setEditText(QString::number(SettingsCellSize));
  // One "м": the box shows a text that is not one of its items, as it always has.
  Box2->setEditText(v.workMode == field::kManualMode ? kManual : QStringLiteral("Програмный режим"));
}

// The settings change only once size.ini holds them: a refused or unwritable value leaves the
// mode in memory as it was, so manual recording never silently stops.
void TForm2::Button2Click() {
  const QString question = QStringLiteral("Изменения приведут к потере не сохраненных данных!") +
                           QStringLiteral("\n\r") + QStringLiteral("Вы хотите продолжить?");
  if (!dialogs_.askOkCancel(this, question)) {
    hide();
    return;
  }
  const std::uint16_t mode = Box2->currentText() == kManual ? field::kManualMode : field::kProgramMode;
  const std::string typed = toCp(Combo1->currentText());
  // Both checks come before the write, so a refused size throws while the old size.ini is still in
  // place.
  const auto cellSize = static_cast<std::uint16_t>(cellSizeFromText(typed));
  field::requireUsableCellSize(cellSize);
  writeSettingsFile(typedSettingsBytes(typed, mode));
  SettingsCellSize = cellSize;
  if (hooks_.setWorkMode) hooks_.setWorkMode(mode);
  // Last of the updates, because the reset reads size.ini again and must find the new values
  // there.
  if (hooks_.resetMainWindow) hooks_.resetMainWindow();
  hide();
}

void TForm2::Button1Click() { hide(); }

}  // namespace files
