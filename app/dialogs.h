#pragma once
// The platform's own boxes and file dialogs behind the program's one dialogs interface.
#include "files/dialogs.h"

namespace app {

using Dialogs = files::Dialogs;

// The real boxes and file dialogs of the platform.
class PlatformDialogs : public Dialogs {
 public:
  bool askOkCancel(QWidget* parent, const QString& text) override;
  files::SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& text) override;
  void showError(QWidget* parent, const QString& text) override;
  std::optional<QString> chooseSaveFile(QWidget* parent, const QString& proposedName,
                                        const QString& filter) override;
  std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter) override;
};

}  // namespace app
