#pragma once
// The platform's own boxes and file dialogs behind the program's one dialogs interface.
#include <QString>
#include <memory>

#include "app/dialogs/dialogs_port.h"

class QMessageBox;

namespace app {

// The real boxes and file dialogs of the platform.
class PlatformDialogs : public Dialogs {
 public:
  bool askOkCancel(QWidget* parent, const QString& text) override;
  SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& text) override;
  void showError(QWidget* parent, const QString& text) override;
  std::optional<QString> chooseSaveFile(QWidget* parent, const QString& proposedName,
                                        const QString& filter) override;
  // After a Cancel, says which projects of the folder the dialog could not show, if any
  // (undecodableNamesNote).
  std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter) override;
  // In task_dialogs.cpp.
  void showInformation(QWidget* parent, const QString& title, const QString& text) override;
  std::optional<TaskDraft> askNewTask(QWidget* parent, const TaskDraft& start,
                                      const QString& referenceNote) override;
  bool askReplace(QWidget* parent, const QString& text) override;
  // In place_dialogs.cpp.
  std::optional<QString> askPupilName(QWidget* parent, const QString& current) override;
  std::optional<QString> chooseFolder(QWidget* parent, const QString& current) override;
  ClassFolderAnswer askClassFolder(QWidget* parent, const QString& text) override;
};

// Why projects of folder are missing from the file dialog: their names are not UTF-8, which the
// dialog leaves out (files/undecodable_names.h); with what their names read as, and what to do.
// Empty when the folder has none.
QString undecodableNamesNote(const QString& folder);

// The error box as showError shows it, built but not shown.
std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& text);

// A message as a box shows it: a quoted name longer than kMaxQuotedName characters keeps its
// start and end around "…", and the whole text is cut the same way past kMaxBoxText, so that
// no name from a file or a program can make the box unreadable or slow to lay out.
inline constexpr int kMaxQuotedName = 80;
inline constexpr int kMaxBoxText = 1000;
QString boxText(const QString& text);

}  // namespace app
