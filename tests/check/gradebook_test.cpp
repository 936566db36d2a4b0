// The gradebook of a class check as a teacher's spreadsheet reads it: the .xlsx read back with
// openpyxl and opened in LibreOffice Calc, the mark table the teacher writes, the order of the
// Russian alphabet, the hand-ins' names and the traps of the page.
#include "check/gradebook.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "check/class_check.h"
#include "files/project_file.h"
#include "files/settings_file.h"
#include "files/task_places.h"
#include "support/cp.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::cp;

// Prepares a small task folder and a class of hand-ins, then checks them in one of two ways. Some
// tests start the built program through run() and look at its exit code and its stderr; others
// call check::checkClass() in this process with an observer. Either way the workbook is read back
// through openpyxl by readBack(), so what is compared is what another reader finds in it. The task
// folder holds tasks 7 and 8 alone, and some tests rely on that.
class Gradebook : public testing_support::WorkDirTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Zadacha7.zl", "Zadacha7.zlt", "Zadacha8.zl", "Zadacha8.zlt"})
      copyFromLibrary(name, fs::path("Задачи") / name);
  }

  // A library's solution ("Zadacha7.zlt") comes from its reference: into "Эталоны" as the
  // library keeps it when asked for the task folder, as a pupil's project anywhere else.
  void copyFromLibrary(const std::string& name, const fs::path& to) {
    fs::path target = to;
    if (name.ends_with(".zlt")) {
      // Dropping the four characters of ".zlt" turns "Zadacha7.zlt" into "Zadacha7", whose
      // reference is "Эталоны/Zadacha7.zle".
      const std::string stem = name.substr(0, name.size() - 4);
      const std::string bytes =
          files::readWholeFileAt(testing_support::u8path(ZOLT_DATA_DIR) /
                                     testing_support::u8path("Эталоны") / (stem + ".zle"),
                                 files::ProjectLimits{}.maxBytes);
      // The comparison is with the parent folder exactly: "Задачи/Zadacha7.zlt" stores the raw
      // reference under "Эталоны" and nothing under "Задачи", while "class/Zed.zlt" goes on to the
      // conversion below.
      if (to.parent_path() == fs::path("Задачи")) {
        work.write(testing_support::u8path("Эталоны") / (stem + ".zle"), bytes);
      } else {
        work.write(to, files::projectBytesOfReference(bytes, name));
      }
      return;
    }
    // copy_file() makes no folders, so the parent has to exist before the copy.
    fs::create_directories((work.path() / target).parent_path());
    fs::copy_file(testing_support::u8path(ZOLT_DATA_DIR) / testing_support::u8path("Задачи") / name,
                  work.path() / target, fs::copy_options::overwrite_existing);
  }

  // Relative names in the arguments are resolved in the work folder, because that is the child's
  // working directory. A run longer than a minute is reported as a failure but does not end the
  // test. The caller's err is replaced and not appended to, so one variable can serve several
  // runs.
  int run(const QStringList& args, QByteArray* err = nullptr) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(work.path().string()));
    process.start(ZOLT_RUN_BINARY, args);
    EXPECT_TRUE(process.waitForFinished(60000));
    if (err) *err = process.readAllStandardError();
    return process.exitCode();
  }

  // The workbook's rows as openpyxl reads them: texts, numbers, and dates as ISO text.
  QJsonArray readBack(const char* file) {
    QProcess python;
    // With "-c" Python puts the path after the script into sys.argv[1]. JSON has no date type, so
    // anything with isoformat() is turned into text first; an empty cell is None in openpyxl and
    // arrives here as null, which the tests use to tell "no value" from 0.
    python.start(
        QStringLiteral(ZOLT_SYSTEM_PYTHON),
        {QStringLiteral("-c"),
         QStringLiteral("import json, sys, openpyxl\n"
                        "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                        "rows = [[c.isoformat() if hasattr(c, 'isoformat') else c\n"
                        "         for c in r] for r in sheet.iter_rows(values_only=True)]\n"
                        "print(json.dumps({'title': sheet.title, 'rows': rows},"
                        " ensure_ascii=False))\n"),
         QString::fromStdString((work.path() / file).string())});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Output that is not JSON gives an empty object, so the title check below fails and the caller
    // gets an empty array.
    const QJsonObject book = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    EXPECT_EQ(book["title"].toString(), QStringLiteral("Журнал"));
    return book["rows"].toArray();
  }

  // A class whose names put the order to the test: "ё", capitals, numbers, Latin, hand-ins
  // named as "Сдать работу" names them, and each kind of verdict.
  void makeClass() {
    // The folder gets ten hand-ins, a count the tests repeat as 1 + 10 rows with the heading. Six
    // carry the solution of task 7 and "Ёлкин Петя" that of task 8 under a name that says 7, so
    // against task 7 he is the one whose program runs but draws the wrong picture.
    copyFromLibrary("Zadacha7.zlt", "class/Морозова Надя - задача 7.zlt");
    copyFromLibrary("Zadacha8.zlt", "class/Ёлкин Петя - задача 7.zlt");
    copyFromLibrary("Zadacha7.zlt", "class/Елисеев Иван.zlt");
    copyFromLibrary("Zadacha7.zlt", "class/жуков.zlt");
    copyFromLibrary("Zadacha7.zlt", "class/Ученик 10.zlt");
    copyFromLibrary("Zadacha7.zlt", "class/Ученик 2.zlt");
    copyFromLibrary("Zadacha7.zlt", "class/Zed.zlt");
    work.write("class/Пустов.zlt", "");
    // The misspelt "впередд" makes this one fail the syntax check, so it is never run.
    work.write("class/Абрамов.zlt",
               "50 2 3\r\n" + cp("программа А\r\nначало\r\nвпередд\r\nконец\r\n"));
    // The procedure calls itself with nothing to end it, so the program passes the syntax check
    // and fails only while running.
    work.write("class/Иванов.zlt", "50 2 3\r\n" + cp("Процедура П\r\nнач\r\nсделай П\r\nкон\r\n"
                                                     "программа И\r\nначало\r\nсделай П\r\n"
                                                     "конец\r\n"));
  }

  testing_support::WorkDir& dir() { return work; }
};

TEST_F(Gradebook, ReadsBackInRussianOrderWithTheTeachersMarks) {
  makeClass();
  // Windows-1251, as Notepad of an older Windows saves it, with a note and a changed mark.
  work.write("marks.txt",
             cp("# мои оценки\r\nне решена = 2\r\nошибка в записи программы = н/з\r\n"));
  QByteArray err;
  // The table names two verdicts only; the solved ones must still get their usual 5, which the row
  // of "Морозова Надя" checks below.
  ASSERT_EQ(run({"--task", "7", "--xlsx", "журнал.xlsx", "--marks", "marks.txt", "class"}, &err), 0)
      << err.toStdString();
  const QJsonArray rows = readBack("журнал.xlsx");
  ASSERT_EQ(rows.size(), 1 + 10);
  EXPECT_EQ(rows[0].toVariant().toStringList(),
            (QStringList{"Ученик", "Задача", "Дата", "Клетка", "Итог", "Не хватает отрезков",
                         "Лишних отрезков", "Оценка", "Сообщение"}));
  QStringList pupils;
  for (qsizetype i = 1; i < rows.size(); ++i) pupils << rows[i].toArray()[0].toString();
  // "Ёлкин" follows "Елисеев" because "ё" counts as "е" and the third letters decide, "и" before
  // "к". The small "жуков" keeps its place among the capitals, Latin comes before Cyrillic, and 2
  // comes before 10.
  EXPECT_EQ(pupils, (QStringList{"Zed", "Абрамов", "Елисеев Иван", "Ёлкин Петя", "жуков", "Иванов",
                                 "Морозова Надя", "Пустов", "Ученик 2", "Ученик 10"}));
  const auto row = [&](const char* pupil) {
    for (const QJsonValue r : rows) {
      if (r.toArray()[0].toString() == QString::fromUtf8(pupil)) return r.toArray();
    }
    // ASSERT macros return void and cannot be used in a lambda that returns a value, so a missing
    // pupil is recorded as a failure and an empty row is returned.
    ADD_FAILURE() << pupil;
    return QJsonArray();
  };
  // Numbers are numbers and the date a date, so the spreadsheet can count and sort them.
  const QJsonArray solved = row("Морозова Надя");
  EXPECT_EQ(solved[1].toInt(), 7);
  EXPECT_TRUE(solved[1].isDouble());
  EXPECT_TRUE(QDateTime::fromString(solved[2].toString(), Qt::ISODate).isValid());
  EXPECT_EQ(solved[3].toInt(), 50);
  EXPECT_EQ(solved[4].toString(), QStringLiteral("решена"));
  EXPECT_EQ(solved[5].toInt(), 0);
  // toInt() gives 0 for a text, so getting 5 also shows that the mark was stored as a number,
  // unlike the "н/з" of the syntax error below.
  EXPECT_EQ(solved[7].toInt(), 5);
  const QJsonArray wrong = row("Ёлкин Петя");
  EXPECT_EQ(wrong[4].toString(), QStringLiteral("не решена"));
  // Measured against task 7, the drawing of task 8 lacks 4 segments and has 6 that do not belong.
  EXPECT_EQ(wrong[5].toInt(), 4);
  EXPECT_EQ(wrong[6].toInt(), 6);
  EXPECT_EQ(wrong[7].toInt(), 2);
  const QJsonArray syntax = row("Абрамов");
  EXPECT_EQ(syntax[4].toString(), QStringLiteral("ошибка в записи программы"));
  EXPECT_EQ(syntax[7].toString(), QStringLiteral("н/з"));
  EXPECT_TRUE(syntax[5].isNull()) << "nothing ran, so nothing was compared";
  EXPECT_TRUE(syntax[8].toString().contains(QStringLiteral("Неверная команда")));
  EXPECT_EQ(row("Иванов")[4].toString(), QStringLiteral("ошибка при выполнении"));
  const QJsonArray empty = row("Пустов");
  EXPECT_EQ(empty[4].toString(), QStringLiteral("файл пуст"));
  // An empty file has no first line to take a cell size from, so the cell is left blank and the
  // message must not speak of a size of 0.
  EXPECT_TRUE(empty[3].isNull());
  EXPECT_FALSE(empty[8].toString().contains(QStringLiteral("размер ячейки 0")));
}

TEST_F(Gradebook, AMarkTableWithALineItCannotTakeStopsTheCheckWithTheLine) {
  makeClass();
  work.write("marks.txt",
             "\xEF\xBB\xBF"
             "решена = 5\nотлично = 5\n");
  QByteArray err;
  EXPECT_EQ(run({"--task", "7", "--xlsx", "g.xlsx", "--marks", "marks.txt", "class"}, &err), 2);
  EXPECT_TRUE(err.contains("строка 2 файла \"marks.txt\"")) << err.toStdString();
  EXPECT_FALSE(fs::exists(work.path() / "g.xlsx"));
  // A table not there yet is made with the usual marks, for the teacher to change.
  EXPECT_EQ(run({"--task", "7", "--xlsx", "g.xlsx", "--marks", "new.txt", "class"}, &err), 0)
      << err.toStdString();
  const std::string made = work.read("new.txt");
  // The usual mark for an unsolved task is 3, so the 2 seen in the test above can only have come
  // from the teacher's table.
  EXPECT_NE(made.find("решена = 5\r\nне решена = 3\r\n"), std::string::npos) << made;
  EXPECT_EQ(readBack("g.xlsx").size(), 1 + 10);
}

// LibreOffice opens the workbook as it is, with no filter and no question; what it then holds
// is written out as UTF-8 text (the export's own default is no Unicode form).
TEST_F(Gradebook, OpensInLibreOfficeWithEveryCyrillicLetterIntact) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  // The skip leaves the test here, so a machine without LibreOffice reports it as skipped and not
  // as failed.
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  const std::string small = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
  const std::string capital = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  // One name holds all 33 small letters and the other all 33 capitals. The first file solves task
  // 7 and the second, with the solution of task 8, does not, so both verdicts appear in the
  // export.
  copyFromLibrary("Zadacha7.zlt", "class/" + small + ".zlt");
  copyFromLibrary("Zadacha8.zlt", "class/" + capital + ".zlt");
  ASSERT_EQ(run({"--task", "7", "--xlsx", "g.xlsx", "class"}), 0);
  fs::create_directories(work.path() / "home");
  QProcess office;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // LibreOffice keeps its user profile under HOME; a folder of the test's own keeps the run apart
  // from the profile of whoever starts it.
  env.insert(QStringLiteral("HOME"), QString::fromStdString((work.path() / "home").string()));
  office.setProcessEnvironment(env);
  office.setWorkingDirectory(QString::fromStdString(work.path().string()));
  office.start(soffice,
               {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                QStringLiteral("--outdir"), QStringLiteral("out"), QStringLiteral("g.xlsx")});
  ASSERT_TRUE(office.waitForFinished(180000));
  ASSERT_EQ(office.exitCode(), 0) << office.readAllStandardError().toStdString();
  // The converter names its output after the input, so "g.xlsx" becomes "g.csv" in the folder
  // given to --outdir.
  const std::string text = work.read("out/g.csv");
  for (const std::string& expected :
       {small, capital, std::string("Ученик"), std::string("не решена"), std::string("решена")}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

// The list runs from the empty string through digits, Latin and Cyrillic to "ß". Some neighbours
// show one rule each: "2" before "10" by value, "Иванов Пётр" before "Иванова" because a space
// comes before a letter, "Ученик 10" before "Ученик 10а" because the shorter name comes first.
TEST(RussianOrder, FollowsTheAlphabetWhateverTheCaseAndNumbersByValue) {
  // Each before the next.
  const std::vector<std::string> ordered = {
      "",        "1 класс",  "2",         "10",         "Adam",  "zed",    "Абрамов", "абрамова",
      "ёж",      "Ежов",     "ежовый",    "Елисеев",    "Ёлкин", "Ельцин", "Жуков",   "Иванов Пётр",
      "Иванова", "Ученик 2", "Ученик 10", "Ученик 10а", "Яшин",  "ß"};
  // "ё" is "е" but where that is the one difference: then it comes after.
  EXPECT_TRUE(check::russianBefore("Елкин", "Ёлкин"));
  EXPECT_FALSE(check::russianBefore("Ёлкин", "Елкин"));
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
    // Each pair of neighbours is asked both ways, since a comparison that answered true to
    // everything would pass the first check alone.
    EXPECT_TRUE(check::russianBefore(ordered[i], ordered[i + 1]))
        << ordered[i] << " before " << ordered[i + 1];
    EXPECT_FALSE(check::russianBefore(ordered[i + 1], ordered[i]))
        << ordered[i + 1] << " not before " << ordered[i];
  }
  // Equal but for case: still a strict order, the same both ways.
  EXPECT_NE(check::russianBefore("Анна", "анна"), check::russianBefore("анна", "Анна"));
  // Sorting needs a strict order, in which nothing comes before itself.
  EXPECT_FALSE(check::russianBefore("Анна", "Анна"));
}

TEST(HandInName, ThePupilAndTheTaskFromTheName) {
  // The table fixes the rules for names. A number from 1 to 999 is a task; with 0 or 1000 the
  // ending is still cut off the pupil's name but gives no task. A "(2)" after the number is
  // dropped. "задача" inside a longer word, as in "Подзадача 7", or without a number leaves the
  // name whole, and a name that is nothing but "задача 5" stays as the pupil too.
  struct Case {
    const char* name;
    const char* pupil;
    int task;  // 0: none
  } cases[] = {
      {"Морозова Надя - задача 7", "Морозова Надя", 7},
      {"Морозова Надя - Задача 42 (2)", "Морозова Надя", 42},
      {"Смирнова Аня, задача 42", "Смирнова Аня", 42},
      {"Смирнова Аня, задача 42 (2)", "Смирнова Аня", 42},
      {"Петя_задача№12", "Петя", 12},
      {"Петя — ЗАДАЧА № 999", "Петя", 999},
      {"задача 5", "задача 5", 5},
      {"Петя - задача 1000", "Петя", 0},
      {"Петя - задача 0", "Петя", 0},
      {"Подзадача 7", "Подзадача 7", 0},
      {"Задачник Пети - задача 3", "Задачник Пети", 3},
      {"Петя задача5", "Петя", 5},
      {"Петя - задача без номера", "Петя - задача без номера", 0},
      {"Петя", "Петя", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const check::HandInName got = check::handInName(c.name);
    EXPECT_EQ(got.pupil, c.pupil);
    EXPECT_EQ(got.task.value_or(0), c.task);
  }
}

// Keeps a copy of every checked file in the order reported, so a test can look at the outcomes
// after checkClass() returns.
class CountingObserver : public check::ClassCheckObserver {
 public:
  void started(std::size_t total) override { this->total = total; }
  void checked(const check::CheckedFile& file, std::size_t done, std::size_t) override {
    files.push_back(file);
    last = done;
  }
  // With stopAfter at 0 the check is never cancelled; with 2 this turns true once two files have
  // been recorded.
  bool cancelled() override { return stopAfter != 0 && files.size() >= stopAfter; }

  std::size_t total = 0, last = 0, stopAfter = 0;
  std::vector<check::CheckedFile> files;
};

// Checked from the window with no task chosen, each hand-in against the task its name gives.
TEST_F(Gradebook, EachHandInIsCheckedAgainstTheTaskItsNameGives) {
  copyFromLibrary("Zadacha7.zlt", "class/Аня - задача 7.zlt");
  copyFromLibrary("Zadacha8.zlt", "class/Боря - задача 8.zlt");
  copyFromLibrary("Zadacha8.zlt", "class/Вова - задача 7.zlt");
  copyFromLibrary("Zadacha8.zlt", "class/Гена.zlt");
  copyFromLibrary("Zadacha8.zlt", "class/Дима - задача 40.zlt");
  check::ClassCheckRequest request;
  request.paths = {"class"};
  request.html = work.path() / "page.html";
  request.xlsx = work.path() / "g.xlsx";
  CountingObserver observer;
  const check::ClassCheckResult result = check::checkClass(request, observer);
  // The streamed text is evaluated only when the expectation fails, that is when there is a first
  // failure to show.
  EXPECT_TRUE(result.failures.empty()) << result.failures.front();
  EXPECT_EQ(observer.total, 5u);
  EXPECT_EQ(observer.last, 5u);
  ASSERT_EQ(observer.files.size(), 5u);
  const auto verdict = [&](std::size_t i) { return check::verdictText(observer.files[i].outcome); };
  // The files are reported in the order of the names: Аня, Боря, Вова, Гена, Дима are 0 to 4. Вова
  // hands in task 8 under the number 7 and is not solved; Гена's name gives no number.
  EXPECT_EQ(observer.files[0].name, "Аня");
  EXPECT_EQ(observer.files[0].task, 7);
  EXPECT_EQ(verdict(0), "решена");
  EXPECT_EQ(observer.files[1].task, 8);
  EXPECT_EQ(verdict(1), "решена");
  EXPECT_EQ(verdict(2), "не решена");
  EXPECT_EQ(verdict(3), "файл не прочитан");
  EXPECT_NE(testing_support::utf8(observer.files[3].outcome.message).find("нет номера задачи"),
            std::string::npos);
  EXPECT_EQ(observer.files[4].task, 40);  // task 40 is not in this folder
  EXPECT_EQ(verdict(4), "файл не прочитан");
  EXPECT_EQ(result.solved, 2u);
  const QString page = QString::fromStdString(work.read("page.html"));
  // The heading names the two tasks that could be checked; 40, asked for only by a file that was
  // not read, is not in it.
  EXPECT_TRUE(page.contains(QStringLiteral("<h1>Задачи №7, №8</h1>")))
      << page.left(200).toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("Задача №8: образец при клетке 50")));
  // Hand-ins that could not be read still get their rows in the workbook.
  EXPECT_EQ(readBack("g.xlsx").size(), 1 + 5);
}

TEST_F(Gradebook, ACancelledCheckWritesNothing) {
  for (int i = 0; i < 5; ++i)
    copyFromLibrary("Zadacha7.zlt", "class/p" + std::to_string(i) + ".zlt");
  work.write("page.html", "old page");
  check::ClassCheckRequest request;
  request.task = 7;
  request.paths = {"class"};
  request.html = work.path() / "page.html";
  request.xlsx = work.path() / "g.xlsx";
  request.csv = work.path() / "list.csv";
  CountingObserver observer;
  // Two of the five files are checked before the stop, so there are results in hand that must
  // still not reach any of the three outputs.
  observer.stopAfter = 2;
  const check::ClassCheckResult result = check::checkClass(request, observer);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(observer.files.size(), 2u);
  EXPECT_EQ(work.read("page.html"), "old page");
  EXPECT_FALSE(fs::exists(work.path() / "g.xlsx"));
  EXPECT_FALSE(fs::exists(work.path() / "list.csv"));
  // rfind() with position 0 can match only at the start of the name, so 0 means a name beginning
  // with ".zolt-", a temporary left behind.
  for (const auto& entry : fs::directory_iterator(work.path()))
    EXPECT_NE(entry.path().filename().string().rfind(".zolt-", 0), 0u) << entry.path();
}

// The row of a file the syntax check refused says so in its words, an empty file says it is
// empty, and a name wraps only between its words.
TEST_F(Gradebook, ThePageSaysSyntaxErrorsAndEmptyFilesAndKeepsWordsWhole) {
  makeClass();
  ASSERT_EQ(run({"--task", "7", "--html", "page.html", "class"}), 0);
  const QString page = QString::fromStdString(work.read("page.html"));
  const auto rowOf = [&](const QString& pupil) {
    // Searching for the whole cell, closing tag included, keeps one name from matching as the
    // beginning of a longer one; the text returned ends before the row's "</tr>".
    const qsizetype at = page.indexOf(QStringLiteral("<td class=\"name\">") + pupil + "</td>");
    EXPECT_GE(at, 0) << pupil.toStdString();
    return page.mid(at, page.indexOf(QStringLiteral("</tr>"), at) - at);
  };
  const QString syntax = rowOf(QStringLiteral("Абрамов"));
  EXPECT_TRUE(
      syntax.contains(QStringLiteral("<div class=\"outcome\">ошибка в записи программы</div>")))
      << syntax.toStdString();
  EXPECT_TRUE(syntax.contains(QStringLiteral("Неверная команда или синтаксис!")));
  EXPECT_TRUE(rowOf(QStringLiteral("Иванов")).contains(QStringLiteral("ошибка при выполнении")));
  const QString empty = rowOf(QStringLiteral("Пустов"));
  EXPECT_TRUE(empty.contains(QStringLiteral("<div class=\"outcome\">файл пуст</div>")));
  EXPECT_FALSE(empty.contains(QStringLiteral("размер ячейки")));
  // The style "break-all" would let the browser cut a name in the middle of a word.
  EXPECT_FALSE(page.contains(QStringLiteral("break-all")));
}

}  // namespace
