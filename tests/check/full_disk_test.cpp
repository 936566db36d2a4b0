// zolt-run when a disk fills: the class check's spools, its page and list, and standard output.
// A failure is exit 2 with a Russian message naming the place and the cause, and nothing is
// left that claims results it does not hold. The full disks are small file systems mounted
// inside the test's own folder (root only; skipped otherwise).
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

#include "files/settings_file.h"
#include "files/task_places.h"
#include "support/cp.h"
#include "support/small_disk.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::SmallDisk;

constexpr int kPupils = 40;

struct Outcome {
  int status = -1;
  QByteArray out;
  std::string err;
};

class FullDisk : public testing_support::WorkDirTest {
 protected:
  void SetUp() override {
    const fs::path data(ZOLT_DATA_DIR);
    fs::create_directories(work.path() / "Задачи");
    fs::create_directories(work.path() / "Эталоны");
    fs::copy_file(data / "Задачи" / "Zadacha7.zl", work.path() / "Задачи" / "Zadacha7.zl");
    fs::copy_file(data / "Эталоны" / "Zadacha7.zle", work.path() / "Эталоны" / "Zadacha7.zle");
    // Wrong answers: every row carries a drawing and the program.
    const std::string wrong = files::projectBytesOfReference(
        files::readWholeFileAt(data / "Эталоны" / "Zadacha8.zle"), "Zadacha8.zle");
    for (int i = 0; i < kPupils; ++i) {
      work.write(fs::path("class") / ("pupil" + std::to_string(i) + ".zlt"), wrong);
    }
  }

  // stdoutFile: where standard output goes (a redirection); empty: read back here.
  Outcome run(const QStringList& args, const QString& tmpdir = {}, const QString& stdoutFile = {}) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(work.path().string()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (tmpdir.isEmpty()) {
      env.remove(QStringLiteral("TMPDIR"));
    } else {
      env.insert(QStringLiteral("TMPDIR"), tmpdir);
    }
    process.setProcessEnvironment(env);
    if (!stdoutFile.isEmpty()) process.setStandardOutputFile(stdoutFile);
    process.start(ZOLT_RUN_BINARY, args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput(),
            process.readAllStandardError().toStdString()};
  }

  static QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

  // No temporary of a page, a list or a spool stays behind.
  static void expectNoTemporaries(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().rfind(".zolt-", 0), std::string::npos)
          << entry.path();
    }
  }

  std::size_t csvRows(const fs::path& file) const {
    const std::string text = work.read(file);
    std::size_t rows = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
      ++rows;
    return rows;
  }
};

#define REQUIRE_MOUNTED(disk) \
  if (!(disk).mounted()) GTEST_SKIP() << "no full disk to test with: " << (disk).why()

// The spools' place (TMPDIR) full: the page is not made and says why, the list, which needs no
// spool, is whole, and every file still gets its line.
TEST_F(FullDisk, AFullSpoolPlaceStopsThePageAndKeepsTheList) {
  SmallDisk disk(work.path() / "tmp", 64 * 1024);
  REQUIRE_MOUNTED(disk);
  disk.fill();
  work.write("report.html", "the old page");
  const Outcome o =
      run({"--task", "7", "--html", "report.html", "--csv", "list.csv", "class"}, q(disk.path()));
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("zolt-run: Не удалось записать временный файл отчёта в папке \"" +
                       disk.path().string() + "\": на диске нет места"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(o.out.count('\n'), kPupils);
  EXPECT_EQ(work.read("report.html"), "the old page");
  EXPECT_EQ(csvRows("list.csv"), std::size_t{kPupils + 1});
  expectNoTemporaries(work.path());
  expectNoTemporaries(disk.path());
}

// The page's own disk full: the old page stays as it was, with no temporary beside it; the list
// elsewhere is whole. Then the list's disk full: no list, and the page is made.
TEST_F(FullDisk, AFullOutputLeavesTheOldFileAndNoTemporary) {
  SmallDisk disk(work.path() / "out", 64 * 1024);
  REQUIRE_MOUNTED(disk);
  const fs::path page = disk.path() / "report.html";
  work.write(page, "the old page");
  disk.fill(8 * 1024);
  Outcome o = run({"--task", "7", "--html", q(page), "--csv", "list.csv", "class"}, q(work.path()));
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("zolt-run: Не удалось записать файл \"" + page.string() +
                       "\": на диске нет места"),
            std::string::npos)
      << o.err;
  EXPECT_EQ(work.read(page), "the old page");
  EXPECT_EQ(csvRows("list.csv"), std::size_t{kPupils + 1});
  expectNoTemporaries(disk.path());
  expectNoTemporaries(work.path());

  disk.fill();
  const fs::path list = disk.path() / "list.csv";
  o = run({"--task", "7", "--html", "report.html", "--csv", q(list), "class"}, q(work.path()));
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("zolt-run: Не удалось записать файл \"" + list.string() +
                       "\": на диске нет места"),
            std::string::npos)
      << o.err;
  EXPECT_FALSE(fs::exists(list));
  EXPECT_NE(work.read("report.html").find("</html>"), std::string::npos);
  expectNoTemporaries(disk.path());
}

// Standard output into a full disk: what a script reads is not all there, so the status says so
// and standard error tells why, whatever was asked.
TEST_F(FullDisk, AFullStandardOutputIsExitTwoWithTheCause) {
  SmallDisk disk(work.path() / "out", 16 * 1024);
  REQUIRE_MOUNTED(disk);
  work.write("project.zlt",
             "50 2 3\r\n" + testing_support::cp("программа П\r\nначало\r\nшаг\r\nконец\r\n"));
  const QStringList cases[] = {
      {"--help"},
      {"--version"},
      {"project.zlt"},
      {"--task", "7", "class"},
  };
  disk.fill();
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const Outcome o = run(args, {}, q(disk.path() / "out.txt"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "zolt-run: стандартный вывод не записан: на диске нет места\n");
  }
}

// The pictures and the page of one run into a full disk: the file is named with the cause, and
// an old one stays whole.
TEST_F(FullDisk, AnExportIntoAFullDiskIsExitTwoAndKeepsTheOldFile) {
  SmallDisk disk(work.path() / "out", 16 * 1024);
  REQUIRE_MOUNTED(disk);
  work.write("project.zlt",
             "50 2 3\r\n" + testing_support::cp("программа П\r\nначало\r\nшаг\r\nконец\r\n"));
  for (const char* option : {"--png", "--svg", "--pdf"}) {
    SCOPED_TRACE(option);
    const fs::path file = disk.path() / (std::string("field") + option);
    fs::remove(disk.path() / "filler");
    work.write(file, "old");
    disk.fill();
    const Outcome o = run({option, q(file), "project.zlt"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err,
              "zolt-run: Не удалось записать файл \"" + file.string() + "\": на диске нет места\n");
    EXPECT_EQ(work.read(file), "old");
    expectNoTemporaries(disk.path());
  }
}

// A device that refuses every write, as the target of a redirection: the same, as any user.
TEST_F(FullDisk, ADeviceThatRefusesWritesIsExitTwoAsWell) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const QStringList& args :
       {QStringList{"--help"}, QStringList{"--version"}, QStringList{"--task", "7", "class"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const Outcome o = run(args, {}, QStringLiteral("/dev/full"));
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "zolt-run: стандартный вывод не записан: на диске нет места\n");
  }
}

}  // namespace
