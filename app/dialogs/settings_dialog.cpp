#include "app/dialogs/settings_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "field/world.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "files/settings_file.h"
#include "files/settings_writer.h"
#include "files/window_settings.h"
#include "lang/cp1251.h"

namespace app {
namespace {

const QString kManual = QStringLiteral("Ручной режим");

std::string trimmedBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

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
  l->adjustSize();
  return l;
}

// The pupil is already in "Настройки": the message points at the box, not at the menu as the
// main window's refusal does.
files::IoError refusedCellSize(const std::string& shown) {
  return files::IoError(
      lang::utf8ToCp1251("Размер ячейки ") + shown +
      lang::utf8ToCp1251(" не подходит: сетку можно нарисовать с ячейками от 1 до " +
                         std::to_string(field::kMaxCellSize) +
                         " точек (обычно 10, 20, 25, 50 или 100). Введите другой "
                         "размер в поле \"-Размер ячеек:\" или выберите его из "
                         "списка"));
}

}  // namespace

SettingsDialog::SettingsDialog(Dialogs& dialogs, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dialogs_(dialogs),
      hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("settingsDialog"));
  setWindowTitle(QStringLiteral("Настройки"));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(11);
  setFont(f);
  // Client area of a 260 x 250 window with a classic frame and caption.
  setFixedSize(252, 223);
  move(488, 277);
  buildControls();
}

void SettingsDialog::buildControls() {
  topRule = place<QGroupBox>(this, "topRule", 8, 8, 241, 9);
  cellSizeBox = place<QComboBox>(this, "cellSizeBox", 24, 32, 81, 21);
  cellSizeBox->setEditable(true);
  cellSizeBox->addItems({"10", "20", "25", "50", "100"});
  cellSizeBox->setEditText(QStringLiteral("10"));
  cellSizeLabel = label(this, "cellSizeLabel", 120, 32, QStringLiteral("-Размер ячеек:"));
  middleRule = place<QGroupBox>(this, "middleRule", 8, 64, 241, 9);
  modeLabel = label(this, "modeLabel", 80, 88, QStringLiteral("Режим работы:"));
  modeBox = place<QComboBox>(this, "modeBox", 16, 112, 217, 21);
  modeBox->setEditable(true);
  modeBox->addItems({kManual, QStringLiteral("Программный режим")});
  modeBox->setEditText(kManual);
  bottomRule = place<QGroupBox>(this, "bottomRule", 8, 144, 241, 9);
  cancelButton = place<QPushButton>(this, "cancelButton", 16, 168, 97, 33);
  cancelButton->setText(QStringLiteral("Отменить"));
  acceptButton = place<QPushButton>(this, "acceptButton", 144, 168, 97, 33);
  acceptButton->setText(QStringLiteral("Принять"));
  cellSizeBox->setAccessibleName(QStringLiteral("Размер ячеек"));
  cellSizeBox->setAccessibleDescription(
      QStringLiteral("Шаг сетки в точках: 10, 20, 25, 50 или 100, либо другой от 1 до 200"));
  modeBox->setAccessibleName(QStringLiteral("Режим работы"));
  modeBox->setAccessibleDescription(QStringLiteral("Ручной режим или программный режим"));
  cancelButton->setAccessibleDescription(QStringLiteral("Закрыть окно, ничего не меняя"));
  acceptButton->setAccessibleDescription(
      QStringLiteral("Сохранить настройки и начать новую программу с ними"));
  // The labels name their boxes, also the typing line inside each, which a screen reader
  // would otherwise read by its value alone.
  cellSizeLabel->setBuddy(cellSizeBox);
  modeLabel->setBuddy(modeBox);
  cellSizeBox->lineEdit()->setAccessibleName(cellSizeBox->accessibleName());
  modeBox->lineEdit()->setAccessibleName(modeBox->accessibleName());
  // Return presses the focused button, as Space does.
  cancelButton->setAutoDefault(true);
  acceptButton->setAutoDefault(true);
  setTabOrder(cellSizeBox, modeBox);
  setTabOrder(modeBox, cancelButton);
  setTabOrder(cancelButton, acceptButton);
  connect(cancelButton, &QPushButton::clicked, this, [this] { runGuarded([this] { cancel(); }); });
  connect(acceptButton, &QPushButton::clicked, this, [this] { runGuarded([this] { accept(); }); });
}

void SettingsDialog::runGuarded(const std::function<void()>& handler) { hooks_.guard(handler); }

// Without a file, or with one that cannot be read, the dialog offers the usual values, so that
// "Принять" can make a good one; they are only offered, the main window's mode stays as it is.
// A damaged file is told of once more, then the dialog opens: it is where the pupil mends it.
void SettingsDialog::refreshFromSettings() {
  std::optional<field::Settings> read;
  try {
    read = files::readSettingsIfPresent();
  } catch (const files::IoError& e) {
    dialogs_.showError(this, files::toQString(files::errorBoxText(files::failureMessage(e))));
  }
  const field::Settings v = read.value_or(files::defaultSettings());
  acceptedCellSize = v.cellSize;
  if (read && hooks_.setWorkingMode) hooks_.setWorkingMode(v.workingMode);
  cellSizeBox->setEditText(QString::number(acceptedCellSize));
  // One "м", unlike the item: pupils and worksheets know the box by this text, and "Принять"
  // takes any text but the manual one as program mode (RefreshShowsWhatTheFileHolds).
  modeBox->setEditText(
      v.workingMode == field::WorkingMode::kManual ? kManual : QStringLiteral("Програмный режим"));
}

// The settings change only once size.ini holds them: a refused or unwritable value leaves the
// mode in memory as it was, so manual recording never silently stops.
void SettingsDialog::accept() {
  const QString question = QStringLiteral("Изменения приведут к потере не сохраненных данных!") +
                           QStringLiteral("\n\r") + QStringLiteral("Вы хотите продолжить?");
  if (!dialogs_.askOkCancel(this, question)) {
    hide();
    return;
  }
  const field::WorkingMode mode = modeBox->currentText() == kManual ? field::WorkingMode::kManual
                                                                    : field::WorkingMode::kProgram;
  const std::string typed = files::toCoreText(cellSizeBox->currentText());
  const auto cellSize = static_cast<std::uint16_t>(files::cellSizeFromText(typed));
  // Refused as typed: "-5" means something to the pupil, its 16-bit form 65531 does not.
  if (!field::isUsableCellSize(cellSize)) throw refusedCellSize(trimmedBlanks(typed));
  files::replaceSettingsFile(files::typedSettingsBytes(typed, mode));
  acceptedCellSize = cellSize;
  if (hooks_.setWorkingMode) hooks_.setWorkingMode(mode);
  if (hooks_.resetMainWindow) hooks_.resetMainWindow();
  hide();
}

void SettingsDialog::cancel() { hide(); }

}  // namespace app
