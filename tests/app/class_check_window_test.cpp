// "Проверить класс…" from the window: the last item of "Задачи" asks for the folder and the
// task, checks off the window's thread while the window answers, can be cancelled, writes the
// page and the gradebook into the folder and hands the page to the browser.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/dialogs/class_check_dialog.h"
#include "app/window/class_check_command.h"
#include "files/project_file.h"
#include "files/settings_file.h"
#include "files/task_places.h"
#include "main_window_fixture.h"
#include "support/cp.h"

namespace {

namespace fs = std::filesystem;
using testing_support::u8path;
using testing_support::utf8Of;

// Chooses what the test says and keeps the pages the browser was given.
class FakeClassCheckPort : public app::ClassCheckPort {
 public:
  std::optional<app::ClassCheckChoice> askClassCheck(QWidget*,
                                                     const app::ClassCheckChoice& proposed,
                                                     const QString& marksFile) override {
    this->proposed = proposed;
    this->marksFile = marksFile;
    return answer;
  }
  bool openPage(const QUrl& page) override {
    pages.push_back(page);
    return browserOpens;
  }

  std::optional<app::ClassCheckChoice> answer;
  std::optional<app::ClassCheckChoice> proposed;
  QString marksFile;
  std::vector<QUrl> pages;
  bool browserOpens = true;
};

// A pupil's program that fills the field at cell 1 with procedures: slow enough to check that
// a class of them is still under way when the test cancels it.
std::string fieldFillingProject() {
  const auto times = [](int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\r\n";
    return out;
  };
  const std::string program =
      "Процедура Ш10\r\nнач\r\n" + times(10, "шаг") + "кон\r\nПроцедура Ряд\r\nнач\r\n" +
      times(50, "сделай Ш10") +
      "кон\r\nПроцедура Пара\r\nнач\r\nсделай Ряд\r\nповорот\r\nшаг\r\nповорот\r\n"
      "сделай Ряд\r\n" +
      times(3, "поворот") + "шаг\r\n" + times(3, "поворот") +
      "кон\r\nпрограмма Заливка\r\nначало\r\n" + times(200, "сделай Пара") + "конец\r\n";
  return "1 2 0\r\n" + testing_support::cp(program);
}

class ClassCheckWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window.form->classCheckPort = &port;
    for (const char* name : {"Zadacha7.zl", "Zadacha7.zlt", "zadacha7.jpg"})
      copy(name, std::string("Задачи/") + name);
  }

  // Names in UTF-8, as every path of the tests (a narrow name is the ANSI code page on Windows).
  // A library's solution ("Zadacha7.zlt") comes from its reference: into "Эталоны" as the
  // library keeps it when asked for the task folder, as a pupil's project anywhere else.
  void copy(const std::string& name, const std::string& to) {
    if (name.ends_with(".zlt")) {
      const std::string stem = name.substr(0, name.size() - 4);
      const std::string bytes =
          files::readWholeFileAt(u8path(ZOLT_DATA_DIR) / u8path("Эталоны") / (stem + ".zle"),
                                 files::ProjectLimits{}.maxBytes);
      if (to.starts_with("Задачи/")) {
        window.dir.write("Эталоны/" + stem + ".zle", bytes);
      } else {
        window.dir.write(to, files::projectBytesOfReference(bytes, name));
      }
      return;
    }
    const fs::path target = window.dir.path() / u8path(to);
    fs::create_directories(target.parent_path());
    fs::copy_file(u8path(ZOLT_DATA_DIR) / u8path("Задачи") / name, target,
                  fs::copy_options::overwrite_existing);
  }

  QAction* item() { return window.form->findChild<QAction*>(QStringLiteral("checkClassAction")); }

  QMenu* tasksMenu() { return window.form->findChild<QMenu*>(QStringLiteral("tasksMenu")); }

  app::ClassCheckCommand* command() {
    return window.form->findChild<app::ClassCheckCommand*>(QString(), Qt::FindDirectChildrenOnly);
  }

  // Presses the item and waits for the check to end.
  void checkFromTheMenu() {
    ASSERT_NE(item(), nullptr);
    item()->trigger();
    ASSERT_NE(command(), nullptr);
    if (!command()->running()) return;
    QSignalSpy ended(command(), &app::ClassCheckCommand::finished);
    ASSERT_TRUE(ended.wait(60000));
  }

  testing_support::MainWindow window{"25 1\r\n"};
  FakeClassCheckPort port;
};

// After "Сохранить как задачу…" in "Задачи", before only the teacher's tasks' submenu.
TEST_F(ClassCheckWindow, EndsTheTasksMenusItemsAndDescribesItself) {
  ASSERT_NE(item(), nullptr);
  ASSERT_NE(tasksMenu(), nullptr);
  EXPECT_EQ(item()->text(), QStringLiteral("Проверить класс…"));
  EXPECT_TRUE(item()->statusTip().startsWith(QStringLiteral("Проверить сданные работы")));
  const QList<QAction*> actions = tasksMenu()->actions();
  const QAction* saveAsTask = window.form->findChild<QAction*>(QStringLiteral("saveAsTaskAction"));
  EXPECT_LT(actions.indexOf(saveAsTask), actions.indexOf(item()));
  for (qsizetype i = actions.indexOf(item()) + 1; i < actions.size(); ++i)
    EXPECT_NE(actions[i]->menu(), nullptr) << "only the teacher's tasks follow it";
}

TEST_F(ClassCheckWindow, WritesThePageAndTheGradebookAndOpensThePage) {
  copy("Zadacha7.zlt", "сданные/Морозова Надя - задача 7.zlt");
  copy("Zadacha8.zlt", "сданные/Ёлкин Петя - задача 7.zlt");
  const QString folder = QString::fromStdString(utf8Of(window.dir.path() / u8path("сданные")));
  port.answer = app::ClassCheckChoice{folder, 7};
  checkFromTheMenu();
  EXPECT_TRUE(window.dialogs.errors.isEmpty()) << window.dialogs.errors.join('\n').toStdString();
  // No class folder: the working folder is offered, and its marks file made for the teacher.
  ASSERT_TRUE(port.proposed);
  EXPECT_EQ(port.proposed->task, std::nullopt);
  EXPECT_TRUE(port.marksFile.endsWith(QStringLiteral("Оценки.txt")));
  EXPECT_NE(window.dir.read("Оценки.txt").find("решена = 5"), std::string::npos);
  const fs::path page = window.dir.path() / u8path("сданные/Проверка задачи 7.html");
  ASSERT_EQ(port.pages.size(), 1u);
  EXPECT_EQ(port.pages[0], QUrl::fromLocalFile(QString::fromStdString(utf8Of(page))));
  const std::string html = window.dir.read(page);
  EXPECT_NE(html.find("Решено: 1 из 2"), std::string::npos);
  EXPECT_NE(html.find("Морозова Надя"), std::string::npos);
  EXPECT_GT(fs::file_size(window.dir.path() / u8path("сданные/Журнал задачи 7.xlsx")), 1000u);
}

TEST_F(ClassCheckWindow, TheTaskChosenInTheWindowIsOfferedAndAWrongFolderIsSaid) {
  window.form->loadTask(7);
  port.answer = app::ClassCheckChoice{QStringLiteral("/нет/такой/папки"), 7};
  checkFromTheMenu();
  ASSERT_TRUE(port.proposed);
  EXPECT_EQ(port.proposed->task, std::optional<std::uint16_t>(7));
  ASSERT_EQ(window.dialogs.errors.size(), 1);
  EXPECT_TRUE(window.dialogs.errors[0].contains(QStringLiteral("/нет/такой/папки")));
  EXPECT_TRUE(port.pages.empty());
}

TEST_F(ClassCheckWindow, AReferenceThatCannotBeReadIsSaidAndNothingOpens) {
  copy("Zadacha7.zlt", "class/anna.zlt");
  port.answer =
      app::ClassCheckChoice{QString::fromStdString(utf8Of(window.dir.path() / "class")), 12};
  checkFromTheMenu();
  ASSERT_EQ(window.dialogs.errors.size(), 1);
  EXPECT_TRUE(window.dialogs.errors[0].contains(QStringLiteral("Zadacha12")))
      << window.dialogs.errors[0].toStdString();
  EXPECT_TRUE(port.pages.empty());
}

// A large class: the progress box counts and the window's events keep being handled; its
// "Отмена" ends the check and leaves no page, no gradebook and no temporary.
TEST_F(ClassCheckWindow, ALargeClassShowsProgressAndCanBeCancelled) {
  const std::string slow = fieldFillingProject();
  for (int i = 0; i < 200; ++i) window.dir.write("class/p" + std::to_string(i) + ".zlt", slow);
  port.answer =
      app::ClassCheckChoice{QString::fromStdString(utf8Of(window.dir.path() / "class")), 7};
  item()->trigger();
  app::ClassCheckCommand* check = command();
  ASSERT_NE(check, nullptr);
  ASSERT_TRUE(check->running());
  QSignalSpy ended(check, &app::ClassCheckCommand::finished);
  // The window's own timers run while the files are checked.
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(5);
  QTRY_VERIFY_WITH_TIMEOUT(check->progress() && check->progress()->value() > 0, 30000);
  EXPECT_EQ(check->progress()->maximum(), 200);
  EXPECT_GT(ticks, 0);
  // As the teacher presses it.
  QPushButton* cancel = check->progress()->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QStringLiteral("Отмена"));
  cancel->click();
  ASSERT_TRUE(ended.wait(30000));
  EXPECT_FALSE(check->running());
  EXPECT_TRUE(port.pages.empty());
  EXPECT_TRUE(window.dialogs.errors.isEmpty());
  for (const auto& entry : fs::directory_iterator(window.dir.path() / "class")) {
    const std::string name = utf8Of(entry.path().filename());
    EXPECT_TRUE(name.ends_with(".zlt")) << name;
  }
}

// Closing the window in the middle of a check waits for it to stop, leaving nothing behind.
TEST_F(ClassCheckWindow, AWindowClosedDuringACheckStopsIt) {
  const std::string slow = fieldFillingProject();
  for (int i = 0; i < 200; ++i) window.dir.write("class/p" + std::to_string(i) + ".zlt", slow);
  port.answer =
      app::ClassCheckChoice{QString::fromStdString(utf8Of(window.dir.path() / "class")), 7};
  item()->trigger();
  ASSERT_TRUE(command()->running());
  window.form.reset();
  for (const auto& entry : fs::directory_iterator(window.dir.path() / "class"))
    EXPECT_TRUE(utf8Of(entry.path().filename()).ends_with(".zlt")) << entry.path();
}

}  // namespace
