#pragma once
// Every question and error box the program shows goes through this port, so that tests answer
// and read them without a modal loop; PlatformDialogs (app/dialogs.h) shows the real boxes.
// Texts are UTF-8 here (widget side).
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace app {

enum class SaveChangesAnswer { kSave, kDiscard, kCancel };
// "Папка класса…" while a class folder is set: choose another one, work without one, or leave
// it as it is.
enum class ClassFolderAnswer { kChooseAnother, kNone, kCancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Information icon, buttons OK and Cancel; true only for OK.
  virtual bool askOkCancel(QWidget* parent, const QString& text) = 0;
  // Buttons "Сохранить", "Не сохранять" and "Отмена"; closing the box is Cancel.
  virtual SaveChangesAnswer askSaveChanges(QWidget* parent, const QString& text) = 0;
  // The error box; the caller has already appended the full stop.
  virtual void showError(QWidget* parent, const QString& text) = 0;
  // A chosen full path, or nothing when the user cancels. filter as Qt writes it.
  virtual std::optional<QString> chooseSaveFile(QWidget* parent, const QString& proposedName,
                                                const QString& filter) = 0;
  virtual std::optional<QString> chooseOpenFile(QWidget* parent, const QString& filter) = 0;

  // A box with the information icon and one OK button.
  virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;
  // "Сохранить как задачу…": the number and the text (it may have several lines) of the new
  // task, or nothing when the user cancels. The dialog starts with start (the number offered,
  // and the text typed before when the teacher comes back to it) and shows referenceNote,
  // which says what the task keeps as its reference.
  struct TaskDraft {
    std::uint16_t number = 0;
    QString text;
  };
  virtual std::optional<TaskDraft> askNewTask(QWidget* parent, const TaskDraft& start,
                                              const QString& referenceNote) = 0;
  // Before files are replaced: buttons "Заменить" and "Отмена", with "Отмена" the default, so
  // that Enter replaces nothing; true only for "Заменить".
  virtual bool askReplace(QWidget* parent, const QString& text) {
    return askOkCancel(parent, text);
  }
  // "Сдать работу": the pupil's name, the one remembered (current) offered for Enter; nothing
  // when the pupil cancels.
  virtual std::optional<QString> askPupilName(QWidget* /*parent*/, const QString& /*current*/) {
    return std::nullopt;
  }
  // "Папка класса…": a folder chosen with current shown first; nothing when cancelled.
  virtual std::optional<QString> chooseFolder(QWidget* /*parent*/, const QString& /*current*/) {
    return std::nullopt;
  }
  // "Папка класса…" with a folder set: buttons "Выбрать другую…", "Без папки класса" and
  // "Отмена"; closing the box is Cancel.
  virtual ClassFolderAnswer askClassFolder(QWidget* /*parent*/, const QString& /*text*/) {
    return ClassFolderAnswer::kChooseAnother;
  }
};

}  // namespace app
