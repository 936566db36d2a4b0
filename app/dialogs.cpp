/*
 * Shows modal message boxes and file dialogs and turns what the user did into a plain return
 * value. Each call blocks until its window is answered, then maps the button or path to a bool, an
 * enum or an optional. The methods here keep nothing between calls, so they can be used in any
 * order.
 */
#include "app/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace app {

bool PlatformDialogs::askOkCancel(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text,
                  QMessageBox::Ok | QMessageBox::Cancel, parent);
  return box.exec() == QMessageBox::Ok;
}

files::SaveChangesAnswer PlatformDialogs::askSaveChanges(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Zolt"), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  // Named here, not by the translation: these words are the question's own.
  box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
  box.setDefaultButton(QMessageBox::Save);
  // Esc and the window's close button now count as Cancel, so they reach the default branch below
  // and nothing is saved or discarded.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save: return files::SaveChangesAnswer::kSave;
    case QMessageBox::Discard: return files::SaveChangesAnswer::kDiscard;
    default: return files::SaveChangesAnswer::kCancel;
  }
}

void PlatformDialogs::showError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
  box.exec();
}

std::optional<QString> PlatformDialogs::chooseSaveFile(QWidget* parent, const QString& proposedName,
                                                       const QString& filter) {
  QFileDialog dialog(parent, QString(), proposedName, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Names are saved exactly as typed, and an existing file is replaced without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // The constructor's third argument is a starting location; this call puts the name into the edit
  // field.
  dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> PlatformDialogs::chooseOpenFile(QWidget* parent, const QString& filter) {
  const QString name = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
  // Qt reports a cancelled dialog as an empty string, which becomes nullopt here so that callers
  // never receive an empty path.
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace app
