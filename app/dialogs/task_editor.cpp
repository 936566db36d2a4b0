/*
 * Lets a teacher load a task, change it and write it back under the same or another number.
 * Loading fills the text and picture and remembers the number together with the state of the
 * task's files. Saving hands that state to saveTaskAsking, which can then replace the files
 * without a question as long as they are still as they were. The check box decides whether picture
 * and reference come from the field or stay as stored, and each text change marks the characters
 * that would make the save refuse.
 */
#include "app/dialogs/task_editor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <utility>

#include "app/dialogs/task_saving.h"
#include "check/project_drawing.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "files/task_library.h"

namespace app {
namespace {

QString errorText(const std::exception& e) {
  return files::toQString(files::errorBoxText(files::failureMessage(e)));
}

}  // namespace

// field is kept and called anew whenever the field is needed, so the editor sees it as it is at
// that moment. dialogs is held by reference and must outlive the editor. The signals are connected
// before the first openTask, so the text it loads goes through markCharacters too.
TaskEditor::TaskEditor(QWidget* parent, Dialogs& dialogs, std::function<check::FieldWork()> field)
    : QDialog(parent),
      dialogs_(dialogs),
      field_(std::move(field)),
      number_(new QSpinBox(this)),
      text_(new QPlainTextEdit(this)),
      fromField_(new QCheckBox(QStringLiteral("Картинку и решение взять с поля"), this)),
      picture_(new QLabel(this)),
      note_(new QLabel(this)),
      problem_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("Изменить задачу"));
  number_->setRange(check::kLastTask + 1, check::kLastTeacherTask);
  number_->setAccessibleName(QStringLiteral("Номер задачи"));
  auto* open = new QPushButton(QStringLiteral("Открыть"), this);
  // Buttons in a QDialog are auto-default; without this, Enter in the number box could press this
  // button and load a task instead of saving the current one.
  open->setAutoDefault(false);
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(number_);
  numberRow->addWidget(open);
  numberRow->addStretch();
  text_->setMinimumSize(380, 120);
  text_->setTabChangesFocus(true);
  text_->setAccessibleName(QStringLiteral("Текст задачи"));
  // showSource crops a stored picture to these same limits.
  picture_->setFixedSize(check::kPictureWidth, check::kPictureHeight);
  picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  picture_->setFrameShape(QFrame::StyledPanel);
  note_->setWordWrap(true);
  problem_->setWordWrap(true);
  problem_->setStyleSheet(QStringLiteral("color: #b00000"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Save)->setText(QStringLiteral("Сохранить"));
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Номер задачи:"), numberRow);
  form->addRow(QStringLiteral("Текст задачи:"), text_);
  form->addRow(problem_);
  form->addRow(QStringLiteral("Картинка:"), picture_);
  form->addRow(fromField_);
  form->addRow(note_);
  form->addRow(buttons);
  // A task is loaded only on this click. Changing the number alone keeps the text, and save() then
  // writes it under the new number.
  connect(open, &QPushButton::clicked, this,
          [this] { openTask(static_cast<std::uint16_t>(number_->value())); });
  connect(text_, &QPlainTextEdit::textChanged, this, &TaskEditor::markCharacters);
  connect(fromField_, &QCheckBox::toggled, this, &TaskEditor::showSource);
  // Not connected to accept(): save() calls that itself after a successful write, so a refused
  // save leaves the window open.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { save(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  const std::vector<std::uint16_t> added =
      files::addedTaskNumbers(check::kLastTask + 1, check::kLastTeacherTask);
  openTask(added.empty() ? check::proposedTaskNumber() : added.front());
}

void TaskEditor::openTask(std::uint16_t number) {
  // The modified flag is cleared after a load and after a save, so only unsaved typing brings up
  // the question. On a refusal nothing has been touched yet, and the number box keeps what was
  // entered.
  if (text_->document()->isModified() &&
      !dialogs_.askOkCancel(this, QStringLiteral("Текст задачи изменён и не сохранён. Открыть "
                                                 "другую задачу и потерять изменения?"))) {
    return;
  }
  number_->setValue(number);
  // Emptied first, so that a new number or a task without a picture doesn't show the previous
  // task's one.
  oldPicture_ = QImage();
  QString text;
  const bool exists = check::taskExists(number);
  if (exists) {
    try {
      text = files::toQString(files::readTaskLines(number).text);
      if (const auto picture = files::readTask(number).picture) oldPicture_ = *picture;
    } catch (const std::exception& e) {
      dialogs_.showError(this, errorText(e));
    }
  }
  text_->setPlainText(text);
  // Must follow setPlainText: only what is typed from here on counts as a change.
  text_->document()->setModified(false);
  opened_ = number;
  // Belongs to opened_; save() passes it on only while the number is still the same.
  openedState_ = check::taskFilesState(number);
  // A number without a task has no picture or reference to keep, so the box is ticked and locked.
  fromField_->setChecked(!exists);
  fromField_->setEnabled(exists);
  // Called directly because toggled fires only when the tick changes: going from one existing task
  // to another leaves it off, and the old picture would stay.
  showSource();
}

void TaskEditor::showSource() {
  if (fromField_->isChecked()) {
    // One snapshot serves both the note and the picture, so the two agree. A label holds either
    // text or a pixmap, and setting one drops the other.
    const check::FieldWork work = field_();
    note_->setText(referenceNote(work));
    // In program mode the picture is what the program draws, as the save will draw it.
    const QImage drawn = check::drawingPicture(
        check::referenceKindOf(work) == check::ReferenceKind::kProgram
            ? check::drawProject({work.cellSize, work.mode, work.program}).drawing
            : work.drawing);
    if (drawn.isNull()) {
      picture_->setText(QStringLiteral("На поле ещё ничего не нарисовано"));
    } else {
      picture_->setPixmap(QPixmap::fromImage(drawn));
    }
    return;
  }
  note_->setText(QStringLiteral("Картинка и решение задачи остаются прежними."));
  if (oldPicture_.isNull()) {
    picture_->setText(QStringLiteral("Нет картинки"));
  } else {
    // Bounded by the picture's own size because QImage::copy pads whatever lies outside the image
    // with blank pixels. This affects the preview only: a save that keeps the old picture doesn't
    // use oldPicture_.
    picture_->setPixmap(QPixmap::fromImage(
        oldPicture_.copy(0, 0, std::min(oldPicture_.width(), check::kPictureWidth),
                         std::min(oldPicture_.height(), check::kPictureHeight))));
  }
}

// Every character a task file cannot hold is marked where it stands, and named below the text.
void TaskEditor::markCharacters() {
  const QString text = text_->toPlainText();
  const QString outside = charactersOutsideCp1251(text);
  QList<QTextEdit::ExtraSelection> marks;
  if (!outside.isEmpty()) {
    QTextCharFormat format;
    format.setBackground(QColor(255, 190, 190));
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    for (qsizetype i = 0; i < text.size(); ++i) {
      // A surrogate pair is marked as one character. In "a😀b" the pair starts at 1 with length 2,
      // so 1 to 3 is selected, i moves to 2, and the loop goes on at 3 with "b". These indices are
      // also document positions, as a line break takes one place in both.
      const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      if (!charactersOutsideCp1251(text.mid(i, length)).isEmpty()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(text_->document());
        mark.cursor.setPosition(static_cast<int>(i));
        mark.cursor.setPosition(static_cast<int>(i + length), QTextCursor::KeepAnchor);
        mark.format = format;
        marks.push_back(mark);
      }
      i += length - 1;
    }
  }
  // Extra selections are painted over the text and are not part of the document, so this neither
  // sets the modified flag nor fires textChanged again. An empty list removes the old marks.
  text_->setExtraSelections(marks);
  problem_->setText(cp1251Refusal(text));
  problem_->setVisible(!outside.isEmpty());
}

bool TaskEditor::save() {
  const QString text = text_->toPlainText();
  if (const QString refusal = cp1251Refusal(text); !refusal.isEmpty()) {
    dialogs_.showError(this, refusal);
    return false;
  }
  const auto number = static_cast<std::uint16_t>(number_->value());
  // Without a field the task keeps its stored picture and reference, which is why a number that
  // has no task yet is turned away below.
  check::NewTask task{number, files::toCoreText(text), std::nullopt};
  if (fromField_->isChecked()) {
    task.field = field_();
  } else if (!check::taskExists(number)) {
    dialogs_.showError(this, QStringLiteral("Задачи №%1 ещё нет: для новой задачи отметьте "
                                            "«Картинку и решение взять с поля».")
                                 .arg(number));
    return false;
  }
  std::optional<check::TaskFilesState> opened;
  // If task 301 was opened and the number changed to 302, the state of 301 says nothing about
  // 302's files: opened stays empty and saveTaskAsking asks before replacing them.
  if (opened_ == number) opened = openedState_;
  try {
    if (saveTaskAsking(this, dialogs_, task, opened) == TaskSaveAnswer::kBack) return false;
  } catch (const std::exception& e) {
    dialogs_.showError(this, errorText(e));
    return false;
  }
  // Set before accept(), so that code reacting to the dialog's closing can already read
  // savedNumber().
  saved_ = number;
  text_->document()->setModified(false);
  accept();
  return true;
}

}  // namespace app
