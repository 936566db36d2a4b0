// The window's side of a teacher's own tasks: "Сохранить как задачу…" offers a free number and
// asks before any file is replaced, with "Отмена" as the default; the "Задачи" menu says what
// each library task asks and lists the teacher's tasks at its end.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "app/dialogs/task_saving.h"
#include "app/window/task_menu.h"
#include "files/task_library.h"
#include "support/cp.h"
#include "support/fake_dialogs.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::cp;

field::Drawing corner() {
  field::Drawing d;
  d.add({0, 0}, {1, 0});
  d.add({1, 0}, {1, 1});
  return d;
}

class TeachersTasks : public testing_support::WorkDirTest {
 protected:
  testing_support::FakeDialogs dialogs;
};

TEST_F(TeachersTasks, TheFirstFreeNumberAfterTheLibraryIsOfferedAndSaved) {
  work.write("Задачи/Zadacha41.zl", "x\r\n");
  work.write("Задачи/Zadacha42.zl", "x\r\n");
  dialogs.taskDraft = app::Dialogs::TaskDraft{43, QStringLiteral("Уголок")};
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, corner(), 25), 43);
  EXPECT_EQ(dialogs.proposedTasks, std::vector<std::uint16_t>{43});
  EXPECT_TRUE(dialogs.questions.isEmpty());
  EXPECT_EQ(files::readTaskText(43), cp("Уголок"));
}

TEST_F(TeachersTasks, ReplacingAnyOfATasksFilesIsAskedAndCancelKeepsThemAll) {
  // Only the reference is there: still asked.
  work.write("Эталоны/Zadacha7.zle", "old");
  dialogs.taskDraft = app::Dialogs::TaskDraft{7, QStringLiteral("Новая")};
  dialogs.answers = {false};
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, corner(), 25), std::nullopt);
  ASSERT_EQ(dialogs.questions.size(), 1);
  EXPECT_EQ(dialogs.questions[0],
            QStringLiteral("У задачи №7 уже есть файлы: \"Эталоны\\Zadacha7.zle\". Заменить их "
                           "новой задачей?"));
  EXPECT_EQ(work.read("Эталоны/Zadacha7.zle"), "old");
  EXPECT_FALSE(fs::exists(testing_support::u8path("Задачи/Zadacha7.zl")));
  dialogs.answers = {true};
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, corner(), 25), 7);
  EXPECT_EQ(files::readTaskText(7), cp("Новая"));
}

TEST_F(TeachersTasks, NothingDrawnIsSaidAndNothingAsked) {
  EXPECT_EQ(app::saveDrawingAsTask(nullptr, dialogs, {}, 25), std::nullopt);
  EXPECT_EQ(dialogs.information.size(), 1);
  EXPECT_TRUE(dialogs.proposedTasks.empty());
}

TEST(ReplaceBox, CancelIsTheDefaultAndTheEscape) {
  const auto box = app::makeReplaceBox(nullptr, QStringLiteral("Заменить?"));
  ASSERT_NE(box->defaultButton(), nullptr);
  EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Отмена"));
  EXPECT_EQ(box->escapeButton(), box->defaultButton());
  EXPECT_EQ(box->buttons().size(), 2);
}

// The real box, answered with Enter: nothing is replaced.
TEST(ReplaceBox, EnterAnswersCancel) {
  app::PlatformDialogs platform;
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    box->defaultButton()->click();
  });
  EXPECT_FALSE(platform.askReplace(nullptr, QStringLiteral("Заменить?")));
}

TEST(NewTaskDialog, OffersTheNumberGivenAndTakesNumbersUpTo999) {
  app::PlatformDialogs platform;
  int maximum = 0;
  int offered = 0;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* number = dialog->findChild<QSpinBox*>();
    ASSERT_NE(number, nullptr);
    maximum = number->maximum();
    offered = number->value();
    dialog->reject();
  });
  EXPECT_EQ(platform.askNewTask(nullptr, 42), std::nullopt);
  EXPECT_EQ(maximum, 999);
  EXPECT_EQ(offered, 42);
}

class TaskMenu : public testing_support::WorkDirTest {
 protected:
  // The "Задачи" menu as the main menu builds it: the library's items by name.
  void SetUp() override {
    for (int n = 1; n <= 41; ++n) {
      menu.addAction(QStringLiteral("Задача №%1").arg(n))
          ->setObjectName(QStringLiteral("taskAction%1").arg(n));
    }
  }
  QMenu* added() { return menu.findChild<QMenu*>(QStringLiteral("addedTasksMenu")); }

  QMenu menu;
  QList<QAction*> locked;
  std::vector<std::uint16_t> loaded;
};

TEST_F(TaskMenu, LibraryItemsShowTheirTasksFirstWordsAfterTheirNumbersAndSayTheWholeText) {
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
  EXPECT_FALSE(added()->menuAction()->isVisible());
  EXPECT_TRUE(locked.contains(added()->menuAction()));

  work.write("Задачи/Zadacha42.zl",
             "$zadacha42.bmp\r\n" + cp("Дом & сад: нарисуй домик с крышей\r\n"));
  work.write("Задачи/Zadacha100.zl", cp("Квадрат\r\n"));
  work.write("Задачи/Zadacha042.zl", "not a task number\r\n");
  work.write("Задачи/Zadacha1000.zl", "beyond the last\r\n");
  emit menu.aboutToShow();
  EXPECT_TRUE(added()->menuAction()->isVisible());
  QStringList captions;
  for (QAction* a : added()->actions()) captions << a->text();
  EXPECT_EQ(captions,
            (QStringList{"Задача №42 — Дом && сад: нарисуй домик с…", "Задача №100 — Квадрат"}));
  EXPECT_EQ(added()->actions().first()->statusTip(),
            QStringLiteral("Дом & сад: нарисуй домик с крышей"));
  added()->actions().last()->trigger();
  EXPECT_EQ(loaded, std::vector<std::uint16_t>{100});
}

}  // namespace
