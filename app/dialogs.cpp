#include "app/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace app {

bool PlatformDialogs::askOkCancel(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text,
                  QMessageBox::Ok | QMessageBox::Cancel, parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Ok;
}

void PlatformDialogs::showError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
  // A message may hold a file name, which is text, never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

std::optional<QString> PlatformDialogs::chooseSaveFile(QWidget* parent, const QString& proposedName,
                                                       const QString& filter) {
  QFileDialog dialog(parent, QString(), proposedName, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Names are saved exactly as typed, and an existing file is replaced without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> PlatformDialogs::chooseOpenFile(QWidget* parent, const QString& filter) {
  const QString name = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace app
