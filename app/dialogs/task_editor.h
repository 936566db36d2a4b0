#pragma once
// "Изменить задачу…": a teacher's task opened, its text of several lines edited, its picture and
// reference kept or taken from the field, and the task saved back as one.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/dialogs/dialogs_port.h"
#include "check/new_task.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace app {

class TaskEditor : public QDialog {
 public:
  // field gives what the field holds when the teacher takes the picture from it.
  TaskEditor(QWidget* parent, Dialogs& dialogs, std::function<check::FieldWork()> field);

  // Shows task number's text and picture; a number with no task starts a new one, whose
  // picture and reference must come from the field. Asks first when the text was changed.
  void openTask(std::uint16_t number);
  // Saves what the editor shows. False when the text is refused (the reason in an error box),
  // the teacher chose "Отмена" in a question, or a write failed (its error shown): the editor
  // stays as it is, the typed text with it.
  bool save();
  // The number saved, once the editor has saved.
  std::optional<std::uint16_t> savedNumber() const { return saved_; }

  QSpinBox* numberBox() const { return number_; }
  QPlainTextEdit* textEdit() const { return text_; }
  QCheckBox* fromFieldBox() const { return fromField_; }
  QLabel* problemLabel() const { return problem_; }
  QLabel* pictureLabel() const { return picture_; }
  QLabel* noteLabel() const { return note_; }

 private:
  void markCharacters();
  void showSource();

  Dialogs& dialogs_;
  std::function<check::FieldWork()> field_;
  QSpinBox* number_;
  QPlainTextEdit* text_;
  QCheckBox* fromField_;
  QLabel* picture_;
  QLabel* note_;
  QLabel* problem_;
  QImage oldPicture_;
  std::optional<std::uint16_t> opened_;
  check::TaskFilesState openedState_;
  std::optional<std::uint16_t> saved_;
};

}  // namespace app
