// zolt-run --task N on a class's files: one JSON line per file with its verdict, whatever a
// file holds, and a page for the teacher.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <filesystem>

#include "files/settings_file.h"
#include "files/task_places.h"
#include "support/cp.h"
#include "support/posix_acl.h"
#include "support/unprivileged.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::cp;

struct Outcome {
  int status = -1;
  QList<QJsonObject> lines;
  QByteArray err;
};

class ClassCheck : public testing_support::WorkDirTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Zadacha7.zl", "Zadacha7.zlt"}) copyFromLibrary(name, name);
  }

  // A library file into the test's folder. A bare name goes where zolt-run looks for it: a
  // task file into "Задачи", a reference ("Zadacha7.zlt") into "Эталоны" as the library keeps
  // it; a reference given another place becomes the project it holds (a pupil's file).
  void copyFromLibrary(const std::string& name, const fs::path& to) {
    const bool bare = to.is_relative() && to.parent_path().empty();
    const fs::path data(ZOLT_DATA_DIR);
    if (!name.ends_with(".zlt")) {
      const fs::path target = work.path() / (bare ? testing_support::u8path("Задачи") / to : to);
      fs::create_directories(target.parent_path());
      fs::copy_file(data / testing_support::u8path("Задачи") / name, target,
                    fs::copy_options::overwrite_existing);
      return;
    }
    const std::string stem = name.substr(0, name.size() - 4);
    const std::string bytes =
        files::readWholeFileAt(data / testing_support::u8path("Эталоны") /
                               (stem + std::string(files::kReferenceExtension)));
    if (bare) {
      work.write(testing_support::u8path("Эталоны") / (stem + ".zle"), bytes);
    } else {
      work.write(to, files::projectBytesOfReference(bytes, name));
    }
  }

  Outcome run(const QStringList& args) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(work.path().string()));
    // The references of a teacher's own tasks lie in zolt-run's private data, beside zolt.ini.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QString::fromStdString(testing_support::utf8Of(work.path())));
    environment.insert(QStringLiteral("APPDATA"),
                       QString::fromStdString(testing_support::utf8Of(work.path())));
    process.setProcessEnvironment(environment);
    process.start(ZOLT_RUN_BINARY, args);
    EXPECT_TRUE(process.waitForFinished(60000));
    Outcome o{process.exitCode(), {}, process.readAllStandardError()};
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
      if (!line.isEmpty()) o.lines.push_back(QJsonDocument::fromJson(line).object());
    }
    return o;
  }

  // A class folder with one file of every kind a teacher meets, the hostile ones included.
  void makeClass() {
    copyFromLibrary("Zadacha7.zlt", "class/anna.zlt");
    copyFromLibrary("Zadacha8.zlt", "class/boris.zlt");
    work.write("class/vera.zlt", "50 2 3\r\n" + cp("программа В\r\nшаг\r\nконец\r\n"));
    work.write("class/gleb.ZLT", "50 2 7\r\n" + cp("Процедура П\r\nнач\r\nсделай П\r\nкон\r\n"
                                                   "программа Г\r\nначало\r\nсделай П\r\n"
                                                   "конец\r\n"));
    work.write("class/dina.zlt", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 12));
    work.write("class/zero.zlt", "0 1 2\r\n");
    fs::create_directories(work.path() / "class/egor.zlt");
    ASSERT_EQ(::mkfifo((work.path() / "class/fifo.zlt").c_str(), 0644), 0);
    work.write("class/huge.zlt", "50 1 2\r\n");
    fs::resize_file(work.path() / "class/huge.zlt", 9u << 20);
    work.write("class/notes.txt", "not a project");
  }

  testing_support::WorkDir& dir() { return work; }
};

TEST_F(ClassCheck, EveryFileGetsOneLineWithItsVerdict) {
  makeClass();
  const Outcome o = run({"--task", "7", "class", "missing.zlt"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  struct Expected {
    const char* file;
    const char* verdict;
    int missing, extra;
    const char* error;  // what the error line starts with: the window's reader's own words
  };
  const Expected expected[] = {
      {"class/anna.zlt", "solved", 0, 0, ""},
      {"class/boris.zlt", "wrong", 4, 6, ""},
      {"class/dina.zlt", "unreadable", 0, 0,
       "Проект \"class/dina.zlt\" не загружен: первая строка не начинается с двух чисел"},
      {"class/egor.zlt", "unreadable", 0, 0,
       "Не удалось открыть проект \"class/egor.zlt\": это папка, а не файл"},
      {"class/fifo.zlt", "unreadable", 0, 0,
       "Не удалось открыть проект \"class/fifo.zlt\": это канал (FIFO)"},
      {"class/gleb.ZLT", "error", 6, 0, "[Ошибка"},
      {"class/huge.zlt", "unreadable", 0, 0,
       "Проект \"class/huge.zlt\" не загружен: файл больше 8388608 байт"},
      {"class/vera.zlt", "error", 6, 0, "[Ошибка"},
      {"class/zero.zlt", "unreadable", 0, 0, "Проект"},
      {"missing.zlt", "unreadable", 0, 0,
       "Не удалось открыть проект \"missing.zlt\": такого файла или папки нет"},
  };
  ASSERT_EQ(o.lines.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    const QJsonObject& j = o.lines[static_cast<qsizetype>(i)];
    SCOPED_TRACE(e.file);
    EXPECT_EQ(j.keys(), (QStringList{"error", "extra", "file", "missing", "verdict"}));
    EXPECT_EQ(j["file"].toString(), QString::fromUtf8(e.file));
    EXPECT_EQ(j["verdict"].toString(), QString::fromUtf8(e.verdict));
    EXPECT_EQ(j["missing"].toInt(), e.missing);
    EXPECT_EQ(j["extra"].toInt(), e.extra);
    EXPECT_TRUE(j["error"].toString().startsWith(QString::fromUtf8(e.error)))
        << j["error"].toString().toStdString();
  }
}

TEST_F(ClassCheck, WrongArgumentsAndUnusableReferencesExitWithTwo) {
  work.write("p.zlt", "50 1 2\r\n");
  work.write("Задачи/Zadacha9.zl", "text\r\n");
  work.write("Задачи/Zadacha10.zl", "text\r\n");
  work.write("Эталоны/Zadacha10.zle", "garbage");
  work.write("Задачи/Zadacha11.zl", "text\r\n");
  work.write("Эталоны/Zadacha11.zle",
             files::referenceBytesOf("50 2 2\r\n" + cp("программа\r\nшаг\r\nконец\r\n")));
  const QStringList cases[] = {
      {"--task", "7"},                          // no file
      {"--task", "0", "p.zlt"},                 // out of range
      {"--task", "1000", "p.zlt"},              // out of range
      {"--task", "42", "p.zlt"},                // no such task
      {"--task", "x", "p.zlt"},                 // not a number
      {"--task", "7", "--svg", "p.zlt"},        // an option of its own
      {"--task", "7", "--task", "8", "p.zlt"},  // two tasks
      {"--task", "12", "p.zlt"},                // no task file, no reference
      {"--task", "9", "p.zlt"},                 // a task without a reference
      {"--task", "10", "p.zlt"},                // a reference that cannot be read
      {"--task", "11", "p.zlt"},                // a reference that stops with a message
  };
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.lines.isEmpty());
    EXPECT_TRUE(o.err.startsWith("zolt-run: ")) << o.err.toStdString();
  }
}

// Names in the program's own code page read as written; bytes no code page can show, control
// characters and direction marks are written out, so no two files look alike.
TEST_F(ClassCheck, FileNamesThatAreNotUtf8OrHideTheirTextAreShownApart) {
  const std::string names[] = {
      cp("class/Иванов.zlt"),                // Windows-1251
      "class/\x88\xa2\xa0\xad\xae\xa2.zlt",  // "Иванов" in CP866
      "class/\x98.zlt",                      // no character in Windows-1251
      "class/a\x01"
      "b.zlt",  // a control character
      "class/\xe2\x80\xae"
      "abc.zlt",  // U+202E turns the text around
  };
  for (const std::string& name : names) copyFromLibrary("Zadacha7.zlt", name);
  const Outcome o = run({"--task", "7", "--html", "report.html", "class"});
  ASSERT_EQ(o.status, 0);
  QStringList shown;
  for (const QJsonObject& line : o.lines) {
    shown << line["file"].toString();
    EXPECT_EQ(line["verdict"].toString(), QStringLiteral("solved"));
  }
  shown.sort();
  // The soft hyphen of the CP866 name is invisible, so it is written out too.
  EXPECT_EQ(shown, (QStringList{"class/\\u202Eabc.zlt", "class/\\x98.zlt", "class/a\\x01b.zlt",
                                "class/Иванов.zlt", "class/€ў\u00A0\\u00AD®ў.zlt"}));
  const QString page = QString::fromUtf8(work.read("report.html"));
  EXPECT_FALSE(page.contains(QChar(0x202E)));
  EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"name\">Иванов</td>")));
}

// A name in UTF-8 and the same name in Windows-1251 would read alike: the one that is not UTF-8
// is then written out byte by byte, so the teacher can tell which file is which.
TEST_F(ClassCheck, TwoFilesAreNeverShownAlike) {
  copyFromLibrary("Zadacha7.zlt", "class/Иванов.zlt");
  copyFromLibrary("Zadacha7.zlt", cp("class/Иванов.zlt"));
  const Outcome o = run({"--task", "7", "--html", "report.html", "class"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  QStringList shown;
  for (const QJsonObject& line : o.lines) shown << line["file"].toString();
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"class/\\xC8\\xE2\\xE0\\xED\\xEE\\xE2.zlt", "class/Иванов.zlt"}));
  const QString page = QString::fromUtf8(work.read("report.html"));
  EXPECT_TRUE(page.contains(QStringLiteral("<td class=\"name\">class/Иванов.zlt</td>")));
  EXPECT_TRUE(page.contains(QStringLiteral("\\xC8\\xE2")));
}

int count(const QString& text, const QString& what) { return static_cast<int>(text.count(what)); }

QStringList cellsOf(const QString& page, const QString& cls) {
  QStringList cells;
  const QString open = QStringLiteral("<td class=\"%1\">").arg(cls);
  for (qsizetype at = 0; (at = page.indexOf(open, at)) >= 0;) {
    at += open.size();
    cells << page.mid(at, page.indexOf('<', at) - at);
  }
  return cells;
}

TEST_F(ClassCheck, TheReportPutsTheFilesThatNeedHelpFirstUnderThePupilsNames) {
  makeClass();
  const Outcome o = run({"--task", "7", "--html", "report.html", "class/zero.zlt", "class"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  const QString page = QString::fromStdString(work.read("report.html"));
  EXPECT_TRUE(page.contains(QStringLiteral("Решено: 1 из 10"))) << page.left(2000).toStdString();
  EXPECT_LT(page.indexOf(QStringLiteral("Решено")), page.indexOf(QStringLiteral("<table")));
  // Unreadable, then stopped with an error, then wrong, then solved; the same file given
  // twice is told apart.
  EXPECT_EQ(cellsOf(page, "name"),
            (QStringList{"class/zero.zlt", "dina", "egor", "fifo", "huge", "class/zero.zlt (2)",
                         "gleb", "vera", "boris", "anna"}));
  // Every file but the six unreadable ones has its drawing; the reference is drawn once.
  EXPECT_EQ(count(page, QStringLiteral("<svg class=\"thumb pupil\"")), 4);
  EXPECT_EQ(count(page, QStringLiteral("<svg class=\"thumb reference\"")), 1);
  EXPECT_EQ(count(page, QStringLiteral("<figcaption>Образец при клетке 50</figcaption>")), 1);
  // Self-contained: nothing fetched, nothing run.
  for (const char* outside : {"<script", "src=", "href=", "url(", "@import"}) {
    EXPECT_FALSE(page.contains(QString::fromLatin1(outside))) << outside;
  }
}

// A soft hyphen in a pupil's program is unseen in a browser; the page writes it out as names
// write it, so two lines that differ by one never look alike.
TEST_F(ClassCheck, ASoftHyphenInAProgramIsWrittenOutOnThePage) {
  work.write("class/sonya.zlt",
             "50 2 3\r\n" + cp("программа С\r\nначало\r\nш") + "\xAD" + cp("аг\r\nконец\r\n"));
  const Outcome o = run({"--task", "7", "--html", "report.html", "class"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  const std::string page = work.read("report.html");
  EXPECT_NE(page.find("ш\\u00ADаг"), std::string::npos);
  EXPECT_EQ(page.find("\xC2\xAD"), std::string::npos) << "no soft hyphen left to hide";
}

// The lists for the gradebook, read back as a spreadsheet reads them: Python's csv module,
// with commas and with the semicolons Excel's Russian settings expect.
TEST_F(ClassCheck, TheGradebookListsReadBackRowForRow) {
  makeClass();
  copyFromLibrary("Zadacha7.zlt", "class/=cmd.zlt");
  const Outcome o =
      run({"--task", "7", "--csv", "list.csv", "--csv-semicolon", "list;.csv", "class"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  for (const auto& [file, separator] : {std::pair{"list.csv", ","}, std::pair{"list;.csv", ";"}}) {
    SCOPED_TRACE(file);
    QProcess python;
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv, json, sys\n"
                        "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                        "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2])),"
                        " ensure_ascii=False))\n"),
         QString::fromStdString((work.path() / file).string()), QString::fromLatin1(separator)});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), 1 + 10);
    EXPECT_EQ(rows[0].toVariant().toStringList(),
              (QStringList{"Ученик", "Задача", "Дата", "Клетка", "Итог", "Не хватает отрезков",
                           "Лишних отрезков", "Оценка", "Сообщение"}));
    // Everything but the date, which is the file's own.
    const auto row = [&](int i) {
      QStringList cells = rows[i].toVariant().toStringList();
      if (cells.size() > 2) cells.removeAt(2);
      return cells;
    };
    EXPECT_EQ(row(1), (QStringList{"'=cmd", "7", "50", "решена", "0", "0", "5", ""}));
    EXPECT_EQ(row(2), (QStringList{"anna", "7", "50", "решена", "0", "0", "5", ""}));
    EXPECT_EQ(row(3), (QStringList{"boris", "7", "50", "не решена", "4", "6", "3", ""}));
    EXPECT_EQ(row(4).mid(0, 7), (QStringList{"dina", "7", "", "файл не прочитан", "", "", ""}));
    EXPECT_TRUE(row(4)[7].contains(QStringLiteral("первая строка не начинается с двух чисел")));
    EXPECT_EQ(row(7).mid(0, 4), (QStringList{"gleb", "7", "50", "ошибка при выполнении"}));
    EXPECT_TRUE(row(7)[7].startsWith(QStringLiteral("[Ошибка")));
    EXPECT_TRUE(QDateTime::fromString(rows[2].toVariant().toStringList()[2],
                                      QStringLiteral("dd.MM.yyyy HH:mm"))
                    .isValid());
  }
}

// The pupil's own cell size decides: an edge task solved at 25 and at 100 by the same loop,
// and a size the reference cannot be drawn at is said, not judged.
TEST_F(ClassCheck, EachFileIsCheckedAtItsOwnCellSize) {
  copyFromLibrary("Zadacha25.zl", "Zadacha25.zl");
  copyFromLibrary("Zadacha25.zlt", "Zadacha25.zlt");
  copyFromLibrary("Zadacha6.zl", "Zadacha6.zl");
  copyFromLibrary("Zadacha6.zlt", "Zadacha6.zlt");
  const std::string loops =
      cp("программа У\r\nначало\r\nПока впереди не край повторять\r\nнц\r\n"
         "шаг\r\nкц\r\nповорот\r\nПока впереди не край повторять\r\nнц\r\n"
         "шаг\r\nкц\r\nконец\r\n");
  work.write("at25/a.zlt", "25 2 11\r\n" + loops);
  work.write("at25/b.zlt", "100 2 11\r\n" + loops);
  work.write("at25/c.zlt", "10 2 11\r\n" + loops);
  const Outcome edge = run({"--task", "25", "at25"});
  ASSERT_EQ(edge.status, 0) << edge.err.toStdString();
  ASSERT_EQ(edge.lines.size(), 3);
  for (const QJsonObject& line : edge.lines) {
    EXPECT_EQ(line["verdict"].toString(), QStringLiteral("solved"))
        << line["file"].toString().toStdString();
  }
  // Task 6, a rectangle 4 cells wide, does not fit on a field of 100-pixel cells.
  work.write("big/a.zlt", "100 1 3\r\n" + cp("программа 123\r\nначало\r\nконец\r\n"));
  const Outcome six = run({"--task", "6", "big"});
  ASSERT_EQ(six.status, 0);
  ASSERT_EQ(six.lines.size(), 1);
  EXPECT_EQ(six.lines[0]["verdict"].toString(), QStringLiteral("unchecked"));
  EXPECT_TRUE(six.lines[0]["error"].toString().contains(QStringLiteral("при клетке 100")));
}

// A task a teacher added beyond the library is checked like any other; the task's text is read
// as the task panel reads it, so a file of endless line breaks after it costs nothing.
TEST_F(ClassCheck, ATeachersTaskIsCheckedAndItsFileReadOnlyAsFarAsItsText) {
  work.write("Задачи/Zadacha42.zl", cp("Две клетки вправо\r\n"));
  fs::resize_file(work.path() / "Задачи/Zadacha42.zl", std::uintmax_t{1} << 30);
  work.write("zolt/Эталоны/Zadacha42.zle",
             files::referenceBytesOf("50 1 4\r\n" +
                                     cp("программа 123\r\nначало\r\nшаг\r\nшаг\r\nконец\r\n")));
  work.write("class/a.zlt",
             "25 1 4\r\n" + cp("программа 123\r\nначало\r\nшаг\r\nшаг\r\nконец\r\n"));
  const Outcome o = run({"--task", "42", "--html", "report.html", "class"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  ASSERT_EQ(o.lines.size(), 1);
  EXPECT_EQ(o.lines[0]["verdict"].toString(), QStringLiteral("solved"));
  EXPECT_TRUE(QString::fromStdString(work.read("report.html"))
                  .contains(QStringLiteral("<p class=\"task\">Две клетки вправо</p>")));
  // A reference that draws nothing checks nobody.
  work.write("zolt/Эталоны/Zadacha42.zle",
             files::referenceBytesOf("50 1 3\r\n" + cp("программа 123\r\nначало\r\nконец\r\n")));
  const Outcome empty = run({"--task", "42", "class"});
  EXPECT_EQ(empty.status, 2);
  EXPECT_TRUE(empty.lines.isEmpty());
  EXPECT_TRUE(QString::fromUtf8(empty.err).contains(QStringLiteral("не рисует ни одного отрезка")));
}

}  // namespace

// The page and the lists are written by the safe writer as they come: a teacher's page that
// only the staff may read keeps its ACL, its mode and its owner, and a hard link to it shows
// the new page.
TEST_F(ClassCheck, APageKeepsItsRightsAclOwnerAndLinks) {
  copyFromLibrary("Zadacha7.zlt", "class/anna.zlt");
  work.write("report.html", "old");
  ASSERT_EQ(::chmod((work.path() / "report.html").c_str(), 0640), 0);
  // owner rw, user nobody r, owning group r, mask r, others nothing.
  using testing_support::AclEntry;
  const std::string acl = testing_support::posixAcl({{AclEntry::kOwner, 6},
                                                     {AclEntry::kUser, 4, testing_support::kNobody},
                                                     {AclEntry::kOwningGroup, 4},
                                                     {AclEntry::kMask, 4},
                                                     {AclEntry::kOthers, 0}});
  const std::string page = (work.path() / "report.html").string();
  if (::setxattr(page.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "the test folder's file system takes no ACL";
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(page.c_str(), testing_support::kNobody, testing_support::kNobody), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(page.c_str(), &before), 0);
  work.write("list.csv", "old");
  fs::create_hard_link(work.path() / "list.csv", work.path() / "list link.csv");

  const Outcome o = run({"--task", "7", "--html", "report.html", "--csv", "list.csv", "class"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  EXPECT_NE(work.read("report.html").find("Решено: 1 из 1"), std::string::npos);
  struct stat after {};
  ASSERT_EQ(::stat(page.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(testing_support::accessAclOf(page.c_str(), acl), acl);
  EXPECT_EQ(work.read("list link.csv"), work.read("list.csv"));
  EXPECT_NE(work.read("list link.csv").find("anna"), std::string::npos);
}
