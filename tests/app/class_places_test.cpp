// "Папка класса…" and "Сдать работу" in the window: the teacher's folder chosen and kept, the
// pupil's name asked and remembered, each hand-in a file of its own, and every failure told
// with nothing lost.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <filesystem>

#include "app/window/main_window.h"
#include "files/project_file.h"
#include "files/settings_file.h"
#include "files/task_places.h"
#include "files/user_places.h"
#include "files/user_settings.h"
#include "main_window_fixture.h"
#include "support/cp.h"
#include "support/window_controls.h"

namespace {

namespace fs = std::filesystem;
using testing_support::u8path;

// Finds the action by its object name under the menu bar and fires it at once, so callers can
// check the effects on the next line. A missing name fails the test, but the assertion leaves only
// this helper: the caller carries on.
void trigger(app::MainWindow& form, const char* name) {
  QAction* a = form.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
  ASSERT_NE(a, nullptr) << name;
  a->trigger();
}

class ClassPlaces : public ::testing::Test {
 protected:
  // Both values live in the user's settings file, which outlasts a window. The tests below count
  // on a blank start: the first hand-in must offer an empty name, and the first folder choice must
  // ask no question.
  ClassPlaces() {
    files::writeUserSetting(files::userSettingsFile(), "pupil", "name", "");
    files::storeClassFolder(files::userSettingsFile(), {});
  }
  // The task places are state of the whole process, not of the window, so a class folder set by
  // one test would otherwise still be in force for the next.
  ~ClassPlaces() override { files::setTaskPlaces({}); }

  // Builds the path as the folder chooser would return it: absolute, under the test's own folder,
  // and passed through UTF-8 so that Cyrillic names survive.
  QString path(const char* utf8) const {
    return QString::fromStdString(testing_support::utf8Of(w.dir.path() / u8path(utf8)));
  }

  // The first number is the cell size; the hand-in test finds the same 50 again in the file it
  // reads back.
  testing_support::MainWindow w{"50 1"};
};

TEST_F(ClassPlaces, WithNoClassFolderAHandInSaysHowToSetOneAndWritesNothing) {
  trigger(*w.form, "handInAction");
  ASSERT_EQ(w.dialogs.information.size(), 1);
  EXPECT_TRUE(w.dialogs.information[0].contains(QStringLiteral("«Папка класса…»")));
  // No name was asked for, so the missing folder is noticed before the pupil is bothered with a
  // question.
  EXPECT_TRUE(w.dialogs.offeredNames.isEmpty());
  EXPECT_TRUE(w.dialogs.errors.isEmpty());
}

TEST_F(ClassPlaces, TheTeachersFolderIsKeptAndAPupilsWorkGoesThereUnderNameAndTask) {
  app::MainWindow& form = *w.form;
  // Only the class folder itself is made here. The three folders inside it, checked below, have to
  // come from the action.
  fs::create_directory(w.dir.path() / u8path("Класс"));
  w.dialogs.folderChoice = path("Класс");
  trigger(form, "classFolderAction");
  ASSERT_EQ(w.dialogs.information.size(), 1);
  EXPECT_TRUE(w.dialogs.information[0].contains(QStringLiteral("Сданные работы")));
  // The choice must reach two places: the places in force now, which the next hand-in uses, and
  // the settings file, from which a later start reads it. The empty second argument means that no
  // room settings take part.
  EXPECT_EQ(files::taskPlaces().classFolder, w.dir.path() / u8path("Класс"));
  EXPECT_EQ(files::configuredClassFolder(files::userSettingsFile(), {}),
            w.dir.path() / u8path("Класс"));
  for (const char* place : {"Класс/Задачи", "Класс/Эталоны", "Класс/Сданные работы"}) {
    EXPECT_TRUE(fs::is_directory(w.dir.path() / u8path(place))) << place;
  }

  // Written after the folder was chosen, because the task is loaded from the class folder's own
  // "Задачи".
  w.dir.write("Класс/Задачи/Zadacha42.zl", testing_support::cp("Два шага\r\n"));
  form.loadTask(42);
  ui::programEditor(form)->setPlainText(QStringLiteral("программа П\nначало\nшаг\nшаг\nконец"));
  w.dialogs.pupilName = QStringLiteral("Смирнова Аня");
  trigger(form, "handInAction");
  // Exactly one question so far, with nothing to offer: the fixture blanked the remembered name.
  ASSERT_EQ(w.dialogs.offeredNames, QStringList{QString()});
  const fs::path first = w.dir.path() / u8path("Класс/Сданные работы/Смирнова Аня, задача 42.zlt");
  ASSERT_TRUE(fs::exists(first));
  // Reading the file back proves that it is a whole project and not just a file of the right name:
  // the window's cell size and the five lines typed above.
  const files::ProjectFile handedIn =
      files::parseProjectFile(files::readWholeFileAt(first), "handed in");
  EXPECT_EQ(handedIn.cellSize, 50);
  EXPECT_EQ(handedIn.lines.size(), 5u);
  ASSERT_EQ(w.dialogs.information.size(), 2);
  EXPECT_TRUE(w.dialogs.information[1].startsWith(QStringLiteral("Работа сдана: ")));
  EXPECT_TRUE(w.dialogs.information[1].contains(QStringLiteral("Смирнова Аня, задача 42.zlt")));

  // The name is offered again, and a second hand-in keeps the first.
  trigger(form, "handInAction");
  EXPECT_EQ(w.dialogs.offeredNames.last(), QStringLiteral("Смирнова Аня"));
  EXPECT_TRUE(
      fs::exists(w.dir.path() / u8path("Класс/Сданные работы/Смирнова Аня, задача 42 (2).zlt")));
  EXPECT_TRUE(fs::exists(first));

  // Without a task the work is handed in all the same, and the answer says so.
  trigger(form, "noTaskAction");
  trigger(form, "handInAction");
  EXPECT_TRUE(
      fs::exists(w.dir.path() / u8path("Класс/Сданные работы/Смирнова Аня, без задачи.zlt")));
  EXPECT_TRUE(w.dialogs.information.last().contains(QStringLiteral("Задача не была выбрана")));

  // Cancel hands in nothing.
  w.dialogs.pupilName.reset();
  // With no name the answer is a cancel, so the count stays at three: the first work, its "(2)"
  // and the one without a task.
  trigger(form, "handInAction");
  EXPECT_EQ(std::distance(fs::directory_iterator(w.dir.path() / u8path("Класс/Сданные работы")),
                          fs::directory_iterator()),
            3);
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
}

TEST_F(ClassPlaces, AHandInPlaceThatTakesNothingIsToldAndTheWorkStaysInTheWindow) {
  app::MainWindow& form = *w.form;
  // A plain file takes the name of the hand-in folder, so the folder cannot be created whatever
  // rights the test runs with.
  w.dir.write("Класс/Сданные работы", "a file where the folder should be");
  // Set directly rather than through the menu, since that action makes the class folder's
  // subfolders itself and would meet the same obstacle before any hand-in. The third place is the
  // class folder.
  files::setTaskPlaces({{}, {}, w.dir.path() / u8path("Класс")});
  ui::programEditor(form)->setPlainText(QStringLiteral("программа П\nначало\nшаг\nконец"));
  w.dialogs.pupilName = QStringLiteral("Анна");
  trigger(form, "handInAction");
  ASSERT_EQ(w.dialogs.errors.size(), 1);
  EXPECT_TRUE(w.dialogs.errors[0].contains(QStringLiteral("Не удалось создать папку")));
  EXPECT_TRUE(w.dialogs.errors[0].contains(QStringLiteral("не потеряна")));
  EXPECT_TRUE(ui::programEditor(form)->toPlainText().contains(QStringLiteral("шаг")));
}

TEST_F(ClassPlaces, AFolderThatIsNotThereOrCancelledChangesNothing) {
  // No folder choice has been given to the dialogs yet, which is what makes this a cancel.
  trigger(*w.form, "classFolderAction");  // cancelled
  w.dialogs.folderChoice = path("нет такой");
  trigger(*w.form, "classFolderAction");
  ASSERT_EQ(w.dialogs.errors.size(), 1);
  EXPECT_TRUE(w.dialogs.errors[0].contains(QStringLiteral("недоступна")));
  EXPECT_TRUE(files::taskPlaces().classFolder.empty());
  EXPECT_TRUE(files::configuredClassFolder(files::userSettingsFile(), {}).empty());
  EXPECT_TRUE(w.dialogs.information.isEmpty());
}

// With a folder set, the teacher is asked first: another folder, none, or nothing changed. None
// is kept as an empty value, which outweighs the room's own setting.
TEST_F(ClassPlaces, ASetFolderCanBeKeptReplacedOrTurnedOff) {
  app::MainWindow& form = *w.form;
  for (const char* folder : {"Класс", "Другой класс"})
    fs::create_directory(w.dir.path() / u8path(folder));
  const fs::path first = w.dir.path() / u8path("Класс");
  const fs::path second = w.dir.path() / u8path("Другой класс");
  w.dialogs.folderChoice = path("Класс");
  trigger(form, "classFolderAction");
  ASSERT_TRUE(w.dialogs.questions.isEmpty());  // nothing set yet: straight to the chooser

  // The chooser is already primed with the second folder, so if the cancel were ignored the folder
  // would change and the check below would catch it.
  w.dialogs.classFolderAnswers = {app::ClassFolderAnswer::kCancel};
  w.dialogs.folderChoice = path("Другой класс");
  trigger(form, "classFolderAction");
  ASSERT_EQ(w.dialogs.questions.size(), 1);
  EXPECT_TRUE(w.dialogs.questions[0].contains(path("Класс")));
  EXPECT_EQ(files::taskPlaces().classFolder, first);

  // The folder choice primed for the cancelled attempt is still there and is used now.
  w.dialogs.classFolderAnswers = {app::ClassFolderAnswer::kChooseAnother};
  trigger(form, "classFolderAction");
  EXPECT_EQ(files::taskPlaces().classFolder, second);
  EXPECT_EQ(files::configuredClassFolder(files::userSettingsFile(), {}), second);

  // The room's zolt.ini names a folder too; the teacher's "none" still wins.
  w.dir.write("room/zolt.ini",
              "[places]\r\nclassFolder=" + testing_support::utf8Of(first) + "\r\n");
  w.dialogs.classFolderAnswers = {app::ClassFolderAnswer::kNone};
  // Choosing the folders has already left messages, so the new one is counted against the number
  // before it.
  const int shownBefore = static_cast<int>(w.dialogs.information.size());
  trigger(form, "classFolderAction");
  EXPECT_TRUE(files::taskPlaces().classFolder.empty());
  // The room's file names the first folder, so an empty result can only come from the teacher's
  // stored empty value. Had the setting been removed instead, the room's folder would come back
  // here.
  EXPECT_TRUE(
      files::configuredClassFolder(files::userSettingsFile(), w.dir.path() / "room/zolt.ini")
          .empty());
  ASSERT_EQ(w.dialogs.information.size(), shownBefore + 1);
  EXPECT_TRUE(w.dialogs.information.last().contains(QStringLiteral("больше не используется")));
  // A hand-in now says how to set one again, and the folders made are left as they were.
  w.dialogs.pupilName = QStringLiteral("Анна");
  trigger(form, "handInAction");
  EXPECT_TRUE(w.dialogs.information.last().contains(QStringLiteral("«Папка класса…»")));
  EXPECT_TRUE(fs::is_directory(second / u8path("Сданные работы")));
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
}

// Whatever the teacher publishes, no reference lands where a pupil works and loads from.
TEST_F(ClassPlaces, APublishedTaskLeavesNoReferenceInTheWorkingFolder) {
  app::MainWindow& form = *w.form;
  const auto referencesInWorkingFolder = [&] {
    int found = 0;
    for (const auto& e : fs::recursive_directory_iterator(w.dir.path())) {
      const fs::path relative = fs::relative(e.path(), w.dir.path());
      // Compares the whole first component of the path, so "private/Эталоны/Zadacha42.zle" is
      // skipped while a reference directly in "Эталоны" is counted. These two folders stand for
      // places outside the working folder, though the test keeps them inside it.
      if (*relative.begin() == "private" || *relative.begin() == "room") continue;
      const std::string extension = e.path().extension().string();
      if (extension == ".zle" || extension == ".zlt") ++found;
    }
    return found;
  };
  form.step();
  // Without a class folder the publication is split: the reference goes to the private place, the
  // second one, and the task's text to "Задачи" of the working folder.
  files::setTaskPlaces({{}, w.dir.path() / "private", {}});
  w.dialogs.taskDraft = app::Dialogs::TaskDraft{42, QStringLiteral("Шаг вправо")};
  trigger(form, "saveAsTaskAction");
  EXPECT_TRUE(fs::exists(w.dir.path() / "private" / u8path("Эталоны/Zadacha42.zle")));
  EXPECT_TRUE(fs::exists(w.dir.path() / u8path("Задачи/Zadacha42.zl")));
  EXPECT_EQ(referencesInWorkingFolder(), 0);

  // The private place is still set, but the class folder takes precedence: both the reference and
  // the text must land there.
  files::setTaskPlaces({{}, w.dir.path() / "private", w.dir.path() / "room"});
  w.dialogs.taskDraft = app::Dialogs::TaskDraft{43, QStringLiteral("Шаг вправо")};
  trigger(form, "saveAsTaskAction");
  EXPECT_TRUE(fs::exists(w.dir.path() / u8path("room/Эталоны/Zadacha43.zle")));
  EXPECT_TRUE(fs::exists(w.dir.path() / u8path("room/Задачи/Zadacha43.zl")));
  // The first task's text is still in the working folder; its ".zl" is not an extension the count
  // looks for.
  EXPECT_EQ(referencesInWorkingFolder(), 0);
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join('\n').toStdString();
}

}  // namespace
