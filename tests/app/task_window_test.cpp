// The window's side of a teacher's own tasks: "Сохранить как задачу…" offers a free number and
// asks before any file is replaced, with "Отмена" as the default; the "Задачи" menu says what
// each library task asks and lists the teacher's tasks at its end.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "app/dialogs/task_editor.h"
#include "app/dialogs/task_saving.h"
#include "app/window/task_menu.h"
#include "check/task_reference.h"
#include "files/fs_path.h"
#include "files/task_library.h"
#include "support/cp.h"
#include "support/fake_dialogs.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::cp;

// Two joined segments, one cell along x and then one along y. Tests compare it through sorted(),
// so the order of the segments does not matter.
field::Drawing corner() {
  field::Drawing d;
  d.add({0, 0}, {1, 0});
  d.add({1, 0}, {1, 1});
  return d;
}

// Work done by hand at cell size 25, with no program lines. Passing {} gives an empty drawing, the
// case of a field with nothing on it.
check::FieldWork drawn(field::Drawing drawing = corner()) {
  return {field::WorkingMode::kManual, 25, std::move(drawing), {}};
}

// A file of a task's folder as a message names it, with the platform's separator.
QString shown(const char* folder, const char* name) {
  // The "/" of paths puts in the platform's separator, so the expected text matches on Windows and
  // on Linux alike.
  return QString::fromStdString(
      files::utf8Of(testing_support::u8path(folder) / testing_support::u8path(name)));
}

class TeachersTasks : public testing_support::WorkDirTest {
 protected:
  testing_support::FakeDialogs dialogs;
};

TEST_F(TeachersTasks, TheFirstFreeNumberAfterTheLibraryIsOfferedAndSaved) {
  // Number 41 is the library's last and 42 is taken as well, so 43 is the first one free.
  work.write("Задачи/Zadacha41.zl", "x\r\n");
  work.write("Задачи/Zadacha42.zl", "x\r\n");
  dialogs.taskDraft = app::Dialogs::TaskDraft{43, QStringLiteral("Уголок\nиз двух линий")};
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, drawn()), 43);
  // A single entry also shows that the dialog was opened only once.
  EXPECT_EQ(dialogs.proposedTasks, std::vector<std::uint16_t>{43});
  EXPECT_TRUE(dialogs.questions.isEmpty());
  // Task text is read back as Windows-1251 bytes with plain "\n" between lines, hence cp() around
  // the expected value.
  EXPECT_EQ(files::readTaskText(43), cp("Уголок\nиз двух линий"));
  EXPECT_EQ(dialogs.referenceNotes,
            QStringList{QStringLiteral("Решением задачи станет нарисованная на поле фигура, "
                                       "такая, как она нарисована сейчас (размер клетки 25).")});
}

// "Отмена" in the question goes back to the dialog with what was typed; a second try replaces.
TEST_F(TeachersTasks, ReplacingAnyOfATasksFilesIsAskedAndCancelGoesBackWithTheText) {
  // Only the reference is there: still asked.
  work.write("Эталоны/Zadacha7.zle", "old");
  dialogs.taskDraft = app::Dialogs::TaskDraft{7, QStringLiteral("Новая")};
  dialogs.answers = {false};
  // One question but two dialogs: the refusal reopens the dialog, and that second dialog gives no
  // draft, which ends the call with nullopt.
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, drawn()), std::nullopt);
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_EQ(dialogs.questions[0],
            QStringLiteral("У задачи №7 уже есть файлы: \"%1\". Заменить их новой задачей?")
                .arg(shown("Эталоны", "Zadacha7.zle")));
  ASSERT_EQ(dialogs.taskStarts.size(), 2u);
  EXPECT_EQ(dialogs.taskStarts[1].number, 7);
  EXPECT_EQ(dialogs.taskStarts[1].text, QStringLiteral("Новая"));
  // The old reference is intact and no text file has appeared, so the question comes before the
  // first write.
  EXPECT_EQ(work.read("Эталоны/Zadacha7.zle"), "old");
  EXPECT_FALSE(fs::exists(testing_support::u8path("Задачи/Zadacha7.zl")));
  dialogs.taskDraft = app::Dialogs::TaskDraft{7, QStringLiteral("Новая")};
  dialogs.answers = {true};
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, drawn()), 7);
  EXPECT_EQ(files::readTaskText(7), cp("Новая"));
}

// A character no task file can hold is refused with the reason, never saved as "?", and the
// dialog comes back with the text as typed.
TEST_F(TeachersTasks, ATextOutsideWindows1251IsRefusedAndKept) {
  // Only "×" and "→" have no place in Windows-1251. The "?" at the end is the teacher's own and
  // must not be mistaken for a replacement character.
  dialogs.taskDraft = app::Dialogs::TaskDraft{44, QStringLiteral("Сколько будет 2×2 → ?")};
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, drawn()), std::nullopt);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("«×», «→»")))
      << dialogs.errors[0].toStdString();
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("Windows-1251")));
  ASSERT_EQ(dialogs.taskStarts.size(), 2u);
  EXPECT_EQ(dialogs.taskStarts[1].text, QStringLiteral("Сколько будет 2×2 → ?"));
  EXPECT_FALSE(fs::exists(testing_support::u8path("Задачи/Zadacha44.zl")));
}

// In program mode the dialog says the program becomes the reference; a program that stops
// with a message is told and the dialog comes back.
TEST_F(TeachersTasks, ProgramModeSaysTheProgramIsTheReference) {
  // The drawing is empty, yet the save below succeeds: in program mode the program lines count,
  // not what is on the field.
  const check::FieldWork program{field::WorkingMode::kProgram,
                                 20,
                                 {},
                                 {cp("программа 1"), cp("начало"), cp("шаг"), cp("конец")}};
  dialogs.taskDraft = app::Dialogs::TaskDraft{45, QStringLiteral("Один шаг")};
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, program), 45);
  ASSERT_EQ(dialogs.referenceNotes.size(), 1);
  EXPECT_TRUE(dialogs.referenceNotes[0].contains(QStringLiteral("ваша программа")));
  // A lone "нц" has no program header and no "начало", so running it stops with a message and
  // yields no reference.
  const check::FieldWork broken{field::WorkingMode::kProgram, 20, {}, {cp("нц")}};
  dialogs.taskDraft = app::Dialogs::TaskDraft{46, QStringLiteral("x")};
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, broken), std::nullopt);
  // The count covers both calls, so it also shows that the first save reported nothing.
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.taskStarts.back().text, QStringLiteral("x"));
}

TEST_F(TeachersTasks, NothingDrawnIsSaidAndNothingAsked) {
  // The empty field is noticed before the dialog opens, which is why no number has been proposed.
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, drawn({})), std::nullopt);
  EXPECT_EQ(dialogs.information.size(), 1);
  EXPECT_TRUE(dialogs.proposedTasks.empty());
}

// The task editor: an existing task's lines, the characters it cannot save marked and refused,
// the picture kept unless taken from the field.
TEST_F(TeachersTasks, TheEditorOpensATaskMarksWhatItCannotSaveAndSavesItBack) {
  // Written straight to disk with the corner as its reference; the picture's bytes are kept to
  // compare after the editor has saved.
  check::writeNewTask({47, cp("Первая\nвторая"), drawn()});
  const std::string picture = work.read("Задачи/zadacha47.bmp");
  // Deliberately different from the corner, so the last check can tell whether the reference was
  // kept or taken from the field.
  field::Drawing line;
  line.add({0, 0}, {1, 0});
  // The editor asks for the field's work through this callback, which holds `line` by reference,
  // so `line` has to outlive the editor.
  app::TaskEditor editor(nullptr, dialogs, [&] { return drawn(line); });
  // No number is passed in: the editor opens on 47, the one task in the folder. With an empty
  // folder it offers 42, as the next test shows.
  EXPECT_EQ(editor.numberBox()->value(), 47);
  EXPECT_EQ(editor.textEdit()->toPlainText(), QStringLiteral("Первая\nвторая"));
  EXPECT_FALSE(editor.fromFieldBox()->isChecked());
  editor.textEdit()->setPlainText(QStringLiteral("Первая\nвторая: 2×2"));
  EXPECT_TRUE(editor.problemLabel()->text().contains(QStringLiteral("«×»")));
  // One selection for the one character that cannot be saved.
  EXPECT_EQ(editor.textEdit()->extraSelections().size(), 1);
  EXPECT_FALSE(editor.save());
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(files::readTaskText(47), cp("Первая\nвторая"));
  // Here the "x" is a Latin letter, which Windows-1251 has, so the warning goes away as soon as
  // the text changes.
  editor.textEdit()->setPlainText(QStringLiteral("Первая\nвторая: 2x2"));
  EXPECT_TRUE(editor.problemLabel()->text().isEmpty());
  EXPECT_TRUE(editor.save()) << "the task opened is saved back without a question";
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_EQ(editor.savedNumber(), 47);
  EXPECT_EQ(files::readTaskText(47), cp("Первая\nвторая: 2x2"));
  EXPECT_EQ(work.read("Задачи/zadacha47.bmp"), picture);
  // Still the corner and not `line`: with the box unchecked, saving changes the text and leaves
  // the reference alone.
  EXPECT_EQ(check::referenceDrawing(47)->sorted(), corner().sorted());
}

TEST_F(TeachersTasks, TheEditorMakesANewTaskFromTheFieldAndAsksBeforeReplacingAnother) {
  field::Drawing line;
  line.add({0, 0}, {1, 0});
  app::TaskEditor editor(nullptr, dialogs, [&] { return drawn(line); });
  EXPECT_EQ(editor.numberBox()->value(), 42);
  EXPECT_TRUE(editor.fromFieldBox()->isChecked());
  // A new task has no earlier picture or reference to keep, so taking them from the field is the
  // only choice and the box is locked.
  EXPECT_FALSE(editor.fromFieldBox()->isEnabled());
  // Another window makes task 42 meanwhile: the save asks before replacing it.
  check::writeNewTask({42, "other", drawn()});
  editor.textEdit()->setPlainText(QStringLiteral("Одна линия"));
  // A refusal makes save() return false and leaves the typed text in the editor, so the same
  // editor can save again below.
  dialogs.answers = {false};
  EXPECT_FALSE(editor.save());
  EXPECT_EQ(files::readTaskText(42), "other");
  EXPECT_EQ(editor.textEdit()->toPlainText(), QStringLiteral("Одна линия"));
  dialogs.answers = {true};
  EXPECT_TRUE(editor.save());
  EXPECT_EQ(files::readTaskText(42), cp("Одна линия"));
  // The other window's task was made from the corner; finding `line` here shows that the reference
  // was replaced along with the text.
  EXPECT_EQ(check::referenceDrawing(42)->sorted(), line.sorted());
}

TEST(ReplaceBox, CancelIsTheDefaultAndTheEscape) {
  const auto box = app::makeReplaceBox(nullptr, QStringLiteral("Заменить?"));
  ASSERT_NE(box->defaultButton(), nullptr);
  EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Отмена"));
  // Enter and Escape therefore give the same answer, and replacing takes a deliberate choice of
  // the other button.
  EXPECT_EQ(box->escapeButton(), box->defaultButton());
  EXPECT_EQ(box->buttons().size(), 2);
}

// The real box, answered with Enter: nothing is replaced.
TEST(ReplaceBox, EnterAnswersCancel) {
  app::PlatformDialogs platform;
  // askReplace blocks until the box closes, so the answer is scheduled beforehand. A zero timer
  // fires once the box runs its event loop, when it is the active modal widget.
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->defaultButton()->click();
  });
  EXPECT_FALSE(platform.askReplace(nullptr, QStringLiteral("Заменить?")));
}

TEST(NewTaskDialog, OffersTheNumberGivenAndTakesNumbersUpTo999) {
  app::PlatformDialogs platform;
  // The dialog's widgets are read while it is open and their values copied here, to be checked
  // after the blocking call has returned. The lambda may capture by reference because these locals
  // outlive that call.
  int maximum = 0;
  int offered = 0;
  QString typed;
  bool noted = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* number = dialog->findChild<QSpinBox*>();
    ASSERT_NE(number, nullptr);
    maximum = number->maximum();
    offered = number->value();
    auto* text = dialog->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    typed = text->toPlainText();
    // The note's label is recognised by its text alone, so every label is looked at and one match
    // is enough.
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      noted = noted || label->text() == QStringLiteral("Решением задачи станет ваша программа");
    }
    // Closes the dialog without a task; this ends its event loop and makes askNewTask return
    // nullopt.
    dialog->reject();
  });
  EXPECT_EQ(platform.askNewTask(nullptr, {42, QStringLiteral("набранный\nтекст")},
                                QStringLiteral("Решением задачи станет ваша программа")),
            std::nullopt);
  EXPECT_EQ(maximum, 999);
  EXPECT_EQ(offered, 42);
  EXPECT_EQ(typed, QStringLiteral("набранный\nтекст"));
  EXPECT_TRUE(noted);
}

class TaskMenu : public testing_support::WorkDirTest {
 protected:
  // The "Задачи" menu as the main menu builds it: the library's items by name.
  void SetUp() override {
    // The object names matter: the tests look the items up as "taskAction1" to "taskAction41", and
    // the extras are added to a menu that already has them.
    for (int n = 1; n <= 41; ++n) {
      menu.addAction(QStringLiteral("Задача №%1").arg(n))
          ->setObjectName(QStringLiteral("taskAction%1").arg(n));
    }
  }
  // Null until addTaskMenuExtras has made the submenu, so tests assert on it before using it.
  QMenu* added() { return menu.findChild<QMenu*>(QStringLiteral("addedTasksMenu")); }

  QMenu menu;
  QList<QAction*> locked;
  // Numbers the menu's callback was given, in the order the items were chosen.
  std::vector<std::uint16_t> loaded;
};

TEST_F(TaskMenu, LibraryItemsShowTheirTasksFirstWordsAfterTheirNumbersAndSayTheWholeText) {
  // The "$" line names a picture and is no part of the text. The plain second line, "ещё", is
  // expected in neither the caption nor the status tip; a line starting with "$>" is joined on, as
  // the submenu test shows.
  work.write("Задачи/Zadacha3.zl", "$zadacha3.jpg\r\n" + cp("Нарисуй уголок.\r\nещё\r\n"));
  work.write("Задачи/Zadacha4.zl", cp("Нарисуй букву «Г».\r\n"));
  app::addTaskMenuExtras(menu, locked, [&](std::uint16_t n) { loaded.push_back(n); });
  const auto item = [&](int n) {
    return menu.findChild<QAction*>(QStringLiteral("taskAction%1").arg(n));
  };
  EXPECT_EQ(item(3)->text(), QStringLiteral("Задача №3 — Нарисуй уголок."));
  EXPECT_EQ(item(4)->text(), QStringLiteral("Задача №4 — Нарисуй букву «Г»."));
  EXPECT_EQ(item(3)->statusTip(), QStringLiteral("Нарисуй уголок."));
  EXPECT_EQ(item(4)->statusTip(), QStringLiteral("Нарисуй букву «Г»."));
  EXPECT_EQ(item(4)->whatsThis(), item(4)->statusTip());
  // A task file that is not there leaves the item as it was.
  EXPECT_EQ(item(5)->text(), QStringLiteral("Задача №5"));
  EXPECT_TRUE(item(5)->statusTip().isEmpty());
}

TEST_F(TaskMenu, TeachersTasksComeInASubmenuAtTheEndFoundEachTimeTheMenuOpens) {
  app::addTaskMenuExtras(menu, locked, [&](std::uint16_t n) { loaded.push_back(n); });
  ASSERT_NE(added(), nullptr);
  EXPECT_EQ(menu.actions().last(), added()->menuAction());
  // With no teacher's tasks in the folder the submenu exists but stays hidden, and its action is
  // already in the list of locked ones.
  EXPECT_FALSE(added()->menuAction()->isVisible());
  EXPECT_TRUE(locked.contains(added()->menuAction()));

  // The whole text has 33 characters, and the caption keeps the first 26, up to a word's end, then
  // "…". The "&" is doubled in the caption, where a single one would mark a mnemonic; the status
  // tip has the text uncut and with one "&".
  work.write("Задачи/Zadacha42.zl",
             "$zadacha42.bmp\r\n" + cp("Дом & сад: нарисуй домик с крышей\r\n"));
  // A text of several lines shows as one.
  work.write("Задачи/Zadacha100.zl", cp("Квадрат\r\n$>со стороной 2\r\n"));
  // Neither this leading zero nor the number above 999 in the next file may produce an item.
  work.write("Задачи/Zadacha042.zl", "not a task number\r\n");
  work.write("Задачи/Zadacha1000.zl", "beyond the last\r\n");
  // Emitted by hand in place of opening the menu. The files were written after the extras were
  // added, so only a search made on this signal can find them.
  emit menu.aboutToShow();
  EXPECT_TRUE(added()->menuAction()->isVisible());
  QStringList captions;
  for (QAction* a : added()->actions()) captions << a->text();
  // The order is by number: sorted as file names, 100 would come before 42.
  EXPECT_EQ(captions, (QStringList{"Задача №42 — Дом && сад: нарисуй домик с…",
                                   "Задача №100 — Квадрат со стороной 2"}));
  EXPECT_EQ(added()->actions().first()->statusTip(),
            QStringLiteral("Дом & сад: нарисуй домик с крышей"));
  EXPECT_EQ(added()->actions().last()->statusTip(), QStringLiteral("Квадрат со стороной 2"));
  // Choosing an item has to hand the callback the task's number, 100, and not its place in the
  // submenu.
  added()->actions().last()->trigger();
  EXPECT_EQ(loaded, std::vector<std::uint16_t>{100});
}

}  // namespace
