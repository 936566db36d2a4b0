// The whole lesson of a class, through the windows of three people who share a class folder: a
// teacher publishes task 42 from a loop program, two pupils (and one who gets it wrong) read it
// from the task menu, solve it at cells 10 and 50 and hand it in, and the teacher checks the
// class in the window. The gradebook is read back with openpyxl and the page in a headless
// Chromium, and no pupil's working folder ever holds a reference.
//
// Each person is a session of their own: a home, a zolt.ini (XDG_CONFIG_HOME), a working folder
// made by the same first start the program makes, and the task places that start takes from
// that zolt.ini. The windows are real MainWindows; only the modal questions are answered by the
// test's ports, as file choosers driven by keys would make the run flaky on a loaded machine.
#include <gtest/gtest.h>

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "app/dialogs/class_check_dialog.h"
#include "app/window/class_check_command.h"
#include "app/window/main_window.h"
#include "files/first_start.h"
#include "files/qt_text.h"
#include "files/task_places.h"
#include "files/user_places.h"
#include "lang/cp1251.h"
#include "main_window_fixture.h"
#include "support/fake_dialogs.h"
#include "support/headless_browser.h"
#include "support/window_controls.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::u8path;
using testing_support::utf8Of;

QString qPath(const fs::path& path) { return QString::fromStdString(utf8Of(path)); }

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << utf8Of(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.flush()) << utf8Of(file);
}

// The sessions move HOME and XDG_CONFIG_HOME; whatever stops the test, they are put back.
class SavedEnvironment {
 public:
  SavedEnvironment() : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME")) {}
  ~SavedEnvironment() {
    put("HOME", home_);
    put("XDG_CONFIG_HOME", config_);
  }
  SavedEnvironment(const SavedEnvironment&) = delete;
  SavedEnvironment& operator=(const SavedEnvironment&) = delete;

 private:
  static void put(const char* name, const QByteArray& value) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  QByteArray home_;
  QByteArray config_;
};

class ClassCheckAnswers : public app::ClassCheckPort {
 public:
  std::optional<app::ClassCheckChoice> askClassCheck(QWidget*, const app::ClassCheckChoice&,
                                                     const QString&) override {
    return answer;
  }
  bool openPage(const QUrl& page) override {
    pages.push_back(page);
    return true;
  }
  std::optional<app::ClassCheckChoice> answer;
  std::vector<QUrl> pages;
};

// One person at one computer: the folders are made under root, the window is started as the
// program starts it (first start, then the places its zolt.ini names).
class Session {
 public:
  Session(const fs::path& root, const std::string& who, const char* sizeIni,
          const fs::path& classFolder)
      : home_(root / who) {
    fs::create_directories(home_ / "config");
    qputenv("HOME", qPath(home_).toUtf8());
    qputenv("XDG_CONFIG_HOME", qPath(home_ / "config").toUtf8());
    places_.installedData = u8path(ZOLT_DATA_DIR);
    places_.workingFolder = home_ / u8path("Документы/Zolt");
    places_.settingsFile = files::userSettingsFile();
    places_.privateData = places_.settingsFile.parent_path();
    if (!classFolder.empty()) {
      EXPECT_TRUE(files::storeClassFolder(places_.settingsFile, classFolder));
    }
    std::string note;
    files::setTaskPlaces(files::taskPlacesAtStart(places_, note));
    EXPECT_TRUE(note.empty()) << note;
    const std::vector<std::string> problems =
        files::prepareWorkingFolder(places_.installedData, places_.workingFolder);
    EXPECT_TRUE(problems.empty()) << files::firstStartReport(problems);
    fs::current_path(places_.workingFolder);
    // The cell size and the mode as the pupil left them in "Настройки".
    writeBytes(places_.workingFolder / "size.ini", sizeIni);
    window = std::make_unique<app::MainWindow>(dialogs);
    window->classCheckPort = &classCheck;
  }
  ~Session() {
    window.reset();
    files::setTaskPlaces({});
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void trigger(const char* name) {
    QAction* item = window->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
  }
  // As the pupil opens "Задачи": the menu fills its teachers' tasks as it shows.
  void chooseTaskFromMenu(int number) {
    QMenu* tasks = window->findChild<QMenu*>(QStringLiteral("tasksMenu"));
    ASSERT_NE(tasks, nullptr);
    emit tasks->aboutToShow();
    QAction* item = tasks->findChild<QAction*>(QStringLiteral("taskAction%1").arg(number));
    ASSERT_NE(item, nullptr) << "task " << number << " is not in the menu";
    EXPECT_TRUE(item->text().startsWith(QStringLiteral("Задача №%1 — ").arg(number)))
        << item->text().toStdString();
    item->trigger();
  }
  // "Выполнить", then waits (with a deadline) for the run's end as the pupil waits for it.
  void run() {
    trigger("runAction");
    QTRY_VERIFY_WITH_TIMEOUT(!window->running(), 60000);
    EXPECT_TRUE(testing_support::errorText(*window).isEmpty())
        << testing_support::errorText(*window).toStdString();
  }
  void typeProgram(const char* text) { ui::programEditor(*window)->setPlainText(text); }

  // Every file in the working folder that is, or opens as, a reference or a library solution.
  std::vector<std::string> referencesInWorkingFolder() const {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(places_.workingFolder)) {
      if (!e.is_regular_file()) continue;
      const std::string name = utf8Of(e.path().filename());
      const std::string bytes = bytesOf(e.path());
      if (e.path().extension() == ".zle" ||
          (name.starts_with("Zadacha") && name.ends_with(".zlt")) ||
          bytes.starts_with(files::kReferenceMarker)) {
        found.push_back(utf8Of(e.path()));
      }
    }
    return found;
  }

  const files::UserPlaces& places() const { return places_; }

  testing_support::FakeDialogs dialogs;
  ClassCheckAnswers classCheck;
  std::unique_ptr<app::MainWindow> window;

 private:
  fs::path home_;
  files::UserPlaces places_;
};

// Along the bottom edge to the corner, then up the side: what it draws depends on the cell
// size, so only a reference that keeps the program is fair to every pupil.
constexpr const char* kTeachersProgram =
    "программа Уголок\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\n"
    "поворот\nПока впереди не край повторять\nнц\nшаг\nкц\nконец";
constexpr const char* kProcedureSolution =
    "Процедура Линия\nнач\nПока впереди не край повторять\nнц\nшаг\nкц\nкон\n"
    "программа Решение\nначало\nсделай Линия\nповорот\nсделай Линия\nконец";
constexpr const char* kHalfDone =
    "программа Половина\nначало\nПока впереди не край повторять\nнц\nшаг\nкц\nконец";

QString systemPython() {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {"/usr/bin"});
  return python.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : python;
}

bool hasOpenpyxl(const QString& python) {
  if (python.isEmpty()) return false;
  QProcess probe;
  probe.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
  return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit &&
         probe.exitCode() == 0;
}

// The workbook's rows as openpyxl reads them, keyed by pupil.
QJsonArray gradebookRows(const QString& python, const fs::path& book) {
  QProcess read;
  read.start(python, {QStringLiteral("-c"),
                      QStringLiteral("import json, sys, openpyxl\n"
                                     "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                                     "rows = [[c.isoformat() if hasattr(c, 'isoformat') else c\n"
                                     "         for c in r] for r in sheet.iter_rows("
                                     "values_only=True)]\n"
                                     "print(json.dumps(rows, ensure_ascii=False))\n"),
                      qPath(book)});
  EXPECT_TRUE(read.waitForFinished(60000));
  EXPECT_EQ(read.exitCode(), 0) << read.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(read.readAllStandardOutput()).array();
}

QString renderedPage(const QString& browser, const fs::path& page) {
  QTemporaryDir folder;
  const testing_support::BrowserRun run = testing_support::runHeadlessBrowser(
      browser, folder.path(), qPath(page), {QStringLiteral("--dump-dom")}, 180000);
  EXPECT_TRUE(run.finished) << "the browser did not finish";
  return QString::fromUtf8(run.output);
}

TEST(ClassroomLoop, TaskOutWorkInMarksBack) {
  const QString python = systemPython();
  const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (!hasOpenpyxl(python)) GTEST_SKIP() << "no python3-openpyxl (scripts/deps.sh installs it)";
  if (browser.isEmpty()) GTEST_SKIP() << "no chromium on PATH (scripts/deps.sh installs it)";
  const SavedEnvironment environment;
  testing_support::WorkDir root;
  const fs::path classFolder = root.path() / u8path("Общая/8 Б");
  fs::create_directories(classFolder);
  const fs::path handIns = classFolder / u8path("Сданные работы");

  {  // The teacher sets the class folder and publishes task 42 from the loop program.
    Session teacher(root.path(), "teacher", "25 2\r\n", {});
    teacher.dialogs.folderChoice = qPath(classFolder);
    teacher.trigger("classFolderAction");
    ASSERT_EQ(files::taskPlaces().classFolder, classFolder);
    teacher.typeProgram(kTeachersProgram);
    teacher.run();
    teacher.dialogs.taskDraft =
        app::Dialogs::TaskDraft{42, QStringLiteral("Нарисуй уголок: вдоль края до угла и вверх")};
    teacher.trigger("saveAsTaskAction");
    ASSERT_EQ(teacher.dialogs.referenceNotes.size(), 1u);
    EXPECT_TRUE(teacher.dialogs.referenceNotes[0].startsWith(
        QStringLiteral("Решением задачи станет ваша программа")))
        << "the save dialog says the program is the reference";
    EXPECT_TRUE(teacher.dialogs.errors.isEmpty())
        << teacher.dialogs.errors.join('\n').toStdString();
    EXPECT_TRUE(fs::exists(classFolder / u8path("Задачи/Zadacha42.zl")));
    EXPECT_TRUE(fs::exists(classFolder / u8path("Задачи/zadacha42.bmp")));
    const std::string reference = bytesOf(classFolder / u8path("Эталоны/Zadacha42.zle"));
    EXPECT_TRUE(reference.starts_with(files::kReferenceMarker));
    EXPECT_NE(reference.find(lang::utf8ToCp1251("Пока впереди не край повторять")),
              std::string::npos)
        << "the reference keeps the teacher's program";
    EXPECT_TRUE(teacher.referencesInWorkingFolder().empty());
  }

  struct Pupil {
    const char* home;
    const char* name;
    const char* sizeIni;
    const char* program;
  };
  for (const Pupil& p : {Pupil{"anna", "Смирнова Аня", "10 2\r\n", kTeachersProgram},
                         Pupil{"boris", "Ёлкин Борис", "50 2\r\n", kProcedureSolution},
                         Pupil{"vera", "Вишнякова Вера", "50 2\r\n", kHalfDone}}) {
    SCOPED_TRACE(p.name);
    Session pupil(root.path(), p.home, p.sizeIni, classFolder);
    ASSERT_EQ(files::taskPlaces().classFolder, classFolder);
    EXPECT_EQ(pupil.referencesInWorkingFolder(), std::vector<std::string>{});
    pupil.chooseTaskFromMenu(42);
    EXPECT_EQ(pupil.window->lesson().state().task, std::optional<std::uint16_t>(42));
    pupil.typeProgram(p.program);
    pupil.run();
    pupil.dialogs.pupilName = QString::fromUtf8(p.name);
    pupil.trigger("handInAction");
    EXPECT_TRUE(pupil.dialogs.errors.isEmpty()) << pupil.dialogs.errors.join('\n').toStdString();
    ASSERT_FALSE(pupil.dialogs.information.isEmpty());
    EXPECT_TRUE(pupil.dialogs.information.last().startsWith(QStringLiteral("Работа сдана: ")));
    EXPECT_TRUE(fs::exists(handIns / u8path(std::string(p.name) + ", задача 42.zlt")));
    EXPECT_EQ(pupil.referencesInWorkingFolder(), std::vector<std::string>{});
  }

  fs::path page;
  fs::path book;
  {  // The teacher checks the class in the window.
    Session teacher(root.path(), "teacher", "25 2\r\n", {});
    ASSERT_EQ(files::taskPlaces().classFolder, classFolder);
    teacher.classCheck.answer = app::ClassCheckChoice{qPath(handIns), 42};
    teacher.trigger("checkClassAction");
    auto* command =
        teacher.window->findChild<app::ClassCheckCommand*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(command, nullptr);
    if (command->running()) {
      QSignalSpy ended(command, &app::ClassCheckCommand::finished);
      ASSERT_TRUE(ended.wait(120000));
    }
    EXPECT_TRUE(teacher.dialogs.errors.isEmpty())
        << teacher.dialogs.errors.join('\n').toStdString();
    page = handIns / u8path("Проверка задачи 42.html");
    book = handIns / u8path("Журнал задачи 42.xlsx");
    ASSERT_EQ(teacher.classCheck.pages.size(), 1u);
    EXPECT_EQ(teacher.classCheck.pages[0], QUrl::fromLocalFile(qPath(page)));
  }
  ASSERT_TRUE(fs::exists(page));
  ASSERT_TRUE(fs::exists(book));

  const QJsonArray rows = gradebookRows(python, book);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("Ученик"));
  // Russian order: В, Ё, С.
  const QStringList pupils = {rows[1].toArray()[0].toString(), rows[2].toArray()[0].toString(),
                              rows[3].toArray()[0].toString()};
  EXPECT_EQ(pupils, (QStringList{"Вишнякова Вера", "Ёлкин Борис", "Смирнова Аня"}));
  for (qsizetype i = 1; i < rows.size(); ++i) {
    const QJsonArray row = rows[i].toArray();
    SCOPED_TRACE(row[0].toString().toStdString());
    EXPECT_EQ(row[1].toInt(), 42);
    const bool wrong = row[0].toString() == QStringLiteral("Вишнякова Вера");
    EXPECT_EQ(row[3].toInt(), row[0].toString() == QStringLiteral("Смирнова Аня") ? 10 : 50);
    EXPECT_EQ(row[4].toString(), wrong ? QStringLiteral("не решена") : QStringLiteral("решена"));
    if (wrong) {
      EXPECT_GT(row[5].toInt(), 0) << "the side it left out";
    } else {
      EXPECT_EQ(row[5].toInt(), 0);
    }
    EXPECT_EQ(row[6].toInt(), 0);
    EXPECT_EQ(row[7].toInt(), wrong ? 3 : 5);
  }

  const QString dom = renderedPage(browser, page);
  EXPECT_TRUE(dom.contains(QStringLiteral("Решено: 2 из 3"))) << dom.left(2000).toStdString();
  EXPECT_TRUE(dom.contains(QStringLiteral("Нарисуй уголок")));
  for (const char* name : {"Смирнова Аня", "Ёлкин Борис", "Вишнякова Вера"})
    EXPECT_TRUE(dom.contains(QString::fromUtf8(name))) << name;
  EXPECT_TRUE(dom.contains(QStringLiteral("не решена")));
}

}  // namespace
