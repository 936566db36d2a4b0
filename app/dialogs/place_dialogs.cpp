// The platform's dialogs for the classroom places: the pupil's name for "Сдать работу" and the
// folder chooser of "Папка класса…".
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "app/dialogs/dialogs.h"

namespace app {

// Runs a small form whose accept button is usable only while the name holds something other than
// whitespace. Cancel and Esc both give nullopt.
std::optional<QString> PlatformDialogs::askPupilName(QWidget* parent, const QString& current) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Сдать работу"));
  auto* name = new QLineEdit(current, &dialog);
  name->setMinimumWidth(320);
  name->setAccessibleName(QStringLiteral("Фамилия и имя"));
  // With the whole name selected, the first key typed replaces it, while Enter accepts it
  // unchanged.
  name->selectAll();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Сдать"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  const auto allowSend = [buttons, name] {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!name->text().trimmed().isEmpty());
  };
  QObject::connect(name, &QLineEdit::textChanged, &dialog, allowSend);
  // textChanged does not fire for the text given to the constructor, so the button's first state
  // is set by hand; otherwise an empty current name would leave it enabled.
  allowSend();
  auto* form = new QFormLayout(&dialog);
  form->addRow(new QLabel(QStringLiteral("Работа будет сдана под этим именем. Проверьте, что "
                                         "оно ваше."),
                          &dialog));
  form->addRow(QStringLiteral("Фамилия и имя:"), name);
  form->addRow(buttons);
  name->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Trimmed the same way as in allowSend, so a name accepted through the button is not empty here.
  return name->text().trimmed();
}

std::optional<QString> PlatformDialogs::chooseFolder(QWidget* parent, const QString& current) {
  const QString folder =
      QFileDialog::getExistingDirectory(parent, QStringLiteral("Папка класса"), current);
  // An empty string is how Qt reports a cancelled chooser.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

ClassFolderAnswer PlatformDialogs::askClassFolder(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Папка класса"), QString(),
                  QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  box.setText(boxText(text));
  // These buttons have custom labels and are not standard ones, so the answer is found by
  // comparing clickedButton() with these pointers instead of using the value of exec(). The box
  // owns the buttons.
  QPushButton* another = box.addButton(QStringLiteral("Выбрать другую…"), QMessageBox::AcceptRole);
  QPushButton* none = box.addButton(QStringLiteral("Без папки класса"), QMessageBox::ActionRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(another);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == another) return ClassFolderAnswer::kChooseAnother;
  if (box.clickedButton() == none) return ClassFolderAnswer::kNone;
  // Covers the cancel button as well as Esc and closing the window, which setEscapeButton routes
  // to it.
  return ClassFolderAnswer::kCancel;
}

}  // namespace app
