/*
 * Asks for a folder of hand-ins and an optional task number in a modal form, and opens a finished
 * page through the desktop's URL handler. The form is built in code, filled from the proposed
 * choice and read back only after it is accepted. A missing task travels through the spin box as 0
 * in both directions. The two methods share no state.
 */
#include "app/dialogs/class_check_dialog.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "check/task_reference.h"

namespace app {

std::optional<ClassCheckChoice> PlatformClassCheckPort::askClassCheck(
    QWidget* parent, const ClassCheckChoice& proposed, const QString& marksFile) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("classCheckDialog"));
  dialog.setWindowTitle(QStringLiteral("Проверить класс"));
  auto* folder = new QLineEdit(proposed.folder, &dialog);
  folder->setObjectName(QStringLiteral("classFolderEdit"));
  folder->setMinimumWidth(360);
  folder->setAccessibleName(QStringLiteral("Папка со сданными работами"));
  auto* browse = new QPushButton(QStringLiteral("Выбрать…"), &dialog);
  browse->setAccessibleDescription(QStringLiteral("Выбрать папку со сданными работами"));
  // Both captures stay valid while the button can be clicked: the line edit is a child of the
  // dialog, and the dialog lives on this function's stack until exec() has returned.
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, folder] {
    const QString chosen = QFileDialog::getExistingDirectory(
        &dialog, QStringLiteral("Папка со сданными работами"), folder->text());
    // Cancelling the folder chooser gives an empty string, and the path typed so far is then kept.
    if (!chosen.isEmpty()) folder->setText(chosen);
  });
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folder, 1);
  folderRow->addWidget(browse);
  // 0 stands for "each hand-in's own task": the number its name gives.
  auto* task = new QSpinBox(&dialog);
  task->setObjectName(QStringLiteral("classTaskSpin"));
  task->setRange(0, check::kLastTeacherTask);
  task->setSpecialValueText(QStringLiteral("по имени файла («… задача N …»)"));
  // The range has to be set first, because setValue clamps to the current range and a spin box
  // starts with a maximum of 99. No proposed task gives 0, which shows the special text above.
  task->setValue(proposed.task.value_or(0));
  task->setAccessibleName(QStringLiteral("Задача"));
  task->setAccessibleDescription(
      QStringLiteral("Номер задачи, или 0: каждая работа по задаче из имени её файла"));
  auto* note =
      new QLabel(QStringLiteral("Страница проверки и журнал .xlsx будут записаны в ту же папку. "
                                "Оценки журнала берутся из файла «%1».")
                     .arg(marksFile),
                 &dialog);
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Проверить"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Папка со сданными работами:"), folderRow);
  form->addRow(QStringLiteral("Задача:"), task);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // The widgets die with the dialog, so their values are copied out here. The folder is only
  // trimmed: it may be empty or name no existing directory, and the caller has to cope with that.
  ClassCheckChoice choice{folder->text().trimmed(), std::nullopt};
  // A value of 0 leaves the task unset, while 3 gives task 3.
  if (task->value() != 0) choice.task = static_cast<std::uint16_t>(task->value());
  return choice;
}

bool PlatformClassCheckPort::openPage(const QUrl& page) { return QDesktopServices::openUrl(page); }

}  // namespace app
