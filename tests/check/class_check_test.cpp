// zolt-run --task N on a class's files: one JSON line per file with its verdict, whatever a
// file holds, and a page for the teacher.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>

#include "support/cp.h"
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

  void copyFromLibrary(const std::string& name, const fs::path& to) {
    const fs::path target =
        work.path() / (to.is_relative() && to.parent_path().empty() ? fs::path("Задачи") / to : to);
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(ZOLT_DATA_DIR) / "Задачи" / name, target,
                  fs::copy_options::overwrite_existing);
  }

  Outcome run(const QStringList& args) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(work.path().string()));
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
    const char* error;  // what the error line starts with
  };
  const Expected expected[] = {
      {"class/anna.zlt", "solved", 0, 0, ""},
      {"class/boris.zlt", "wrong", 4, 6, ""},
      {"class/dina.zlt", "unreadable", 0, 0, "Invalid numeric input"},
      {"class/egor.zlt", "unreadable", 0, 0, "это не файл проекта"},
      {"class/fifo.zlt", "unreadable", 0, 0, "это не файл проекта"},
      {"class/gleb.ZLT", "error", 6, 0, "[Ошибка"},
      {"class/huge.zlt", "unreadable", 0, 0, "файл слишком велик"},
      {"class/vera.zlt", "error", 6, 0, "[Ошибка"},
      {"class/zero.zlt", "unreadable", 0, 0, "Проект"},
      {"missing.zlt", "unreadable", 0, 0, "File not found"},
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
  work.write("Задачи/Zadacha10.zlt", "garbage");
  work.write("Задачи/Zadacha11.zl", "text\r\n");
  work.write("Задачи/Zadacha11.zlt", "50 2 2\r\n" + cp("программа\r\nшаг\r\nконец\r\n"));
  const QStringList cases[] = {
      {"--task", "7"},                          // no file
      {"--task", "0", "p.zlt"},                 // out of range
      {"--task", "42", "p.zlt"},                // out of range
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

TEST_F(ClassCheck, AFileNameThatIsNotUtf8StillGivesAValidLine) {
  copyFromLibrary("Zadacha7.zlt", "class/\xff.zlt");
  const Outcome o = run({"--task", "7", "class"});
  ASSERT_EQ(o.status, 0);
  ASSERT_EQ(o.lines.size(), 1);
  EXPECT_EQ(o.lines[0]["file"].toString(), QStringLiteral("class/\uFFFD.zlt"));
  EXPECT_EQ(o.lines[0]["verdict"].toString(), QStringLiteral("solved"));
}

int count(const QString& text, const QString& what) { return static_cast<int>(text.count(what)); }

TEST_F(ClassCheck, TheReportHasTheSummaryAndARowPerFileSortedByName) {
  makeClass();
  const Outcome o = run({"--task", "7", "--html", "report.html", "class/zero.zlt", "class"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  const QString page = QString::fromStdString(work.read("report.html"));
  EXPECT_TRUE(page.contains(QStringLiteral("Решено: 1 из 10"))) << page.left(2000).toStdString();
  EXPECT_LT(page.indexOf(QStringLiteral("Решено")), page.indexOf(QStringLiteral("<table")));
  QStringList files;
  for (qsizetype at = 0; (at = page.indexOf(QStringLiteral("<td class=\"file\">"), at)) >= 0;) {
    at += 17;
    files << page.mid(at, page.indexOf('<', at) - at);
  }
  EXPECT_EQ(files,
            (QStringList{"class/anna.zlt", "class/boris.zlt", "class/dina.zlt", "class/egor.zlt",
                         "class/fifo.zlt", "class/gleb.ZLT", "class/huge.zlt", "class/vera.zlt",
                         "class/zero.zlt", "class/zero.zlt"}));
  // Every file but the six unreadable ones has its drawing; every row has the reference's.
  EXPECT_EQ(count(page, QStringLiteral("<svg class=\"thumb pupil\"")), 4);
  EXPECT_EQ(count(page, QStringLiteral("<svg class=\"thumb reference\"")), 10);
  EXPECT_EQ(count(page, QStringLiteral("class=\"extra\"")), 2);  // the legend and boris
  // Self-contained: nothing fetched, nothing run.
  for (const char* outside : {"<script", "src=", "href=", "url(", "@import"}) {
    EXPECT_FALSE(page.contains(QString::fromLatin1(outside))) << outside;
  }
}

}  // namespace
