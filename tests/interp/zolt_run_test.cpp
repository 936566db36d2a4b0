// zolt-run end to end: project files in, JSON and PNG out, with the exit status.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include "field/marker.h"
#include "interp_support.h"

namespace {

using testing_support::cp;

// Output that is not a JSON object parses to an empty object, whose missing keys read as "" and 0.
// A test that expects such values has to check the status or the keys as well.
struct Outcome {
  int status = -1;
  QByteArray out;
  QByteArray err;
  QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

// Each test gets its own folder, removed with the fixture. project() writes into it and run()
// starts the program in it, so bare output names such as "field.png" land beside the project.
class ZoltRun : public ::testing::Test {
 protected:
  // Writes a project file: header, then the lines (UTF-8 here, Windows-1251 on disk).
  QString project(const std::string& name, const std::string& header,
                  const std::vector<std::string_view>& lines, const std::string& eol = "\r\n") {
    const QString path = dir.filePath(QString::fromStdString(name));
    // Binary mode keeps the line ends as given; in text mode Windows would write "\r\n" as
    // "\r\r\n".
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << header << eol;
    for (auto line : lines) out << cp(line) << eol;
    return path;
  }

  Outcome run(const QStringList& args) {
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(ZOLT_RUN_BINARY, args);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
  }

  // No working folder is set here, so a file argument has to be an absolute path. A tool that does
  // not start gives an empty text, which then fails the caller's comparison.
  static QString runText(const char* tool, const QStringList& args) {
    QProcess process;
    process.start(QString::fromUtf8(tool), args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  // QDir sorts by name and ignores case, so the expected lists are written in that order.
  QStringList filesInDir() { return QDir(dir.path()).entryList(QDir::Files); }

  QTemporaryDir dir;
};

// With 50-pixel cells the pen starts at (50, 350) facing right, steps to (100, 350), turns to face
// up and steps to (100, 300). With 25-pixel cells the same text goes (25, 375), (50, 375), (50,
// 350).
const std::vector<std::string_view> kCorner = {"программа Угол", "начало", "шаг",
                                               "поворот",        "шаг",    "конец"};

TEST_F(ZoltRun, AProgramModeProjectRunsAndPrintsItsOutcome) {
  const QString file = project("corner.zlt", "50 2 5", kCorner);
  const Outcome o = run({"--png", "field.png", file});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  const QJsonObject j = o.json();
  // The full key set is checked first because a key left out would also read as "", and the two
  // checks for an empty text below would pass without it.
  EXPECT_EQ(j.keys(),
            (QStringList{"cell", "error", "fault", "heading", "mode", "title", "x", "y"}));
  EXPECT_EQ(j["error"].toString(), "");
  EXPECT_EQ(j["fault"].toString(), "");
  EXPECT_EQ(j["x"].toInt(), 100);
  EXPECT_EQ(j["y"].toInt(), 300);
  EXPECT_EQ(j["heading"].toInt(), 3);
  EXPECT_EQ(j["title"].toString(), QString::fromUtf8("угол"));
  EXPECT_EQ(j["cell"].toInt(), 50);
  EXPECT_EQ(j["mode"].toInt(), 2);
  // Nothing written but the picture: no size.ini.
  EXPECT_EQ(filesInDir(), (QStringList{"corner.zlt", "field.png"}));
  const QImage png(dir.filePath("field.png"));
  ASSERT_EQ(png.size(), QSize(500, 400));
  // The two segments are sampled half-way along: x 75 lies between 50 and 100, y 325 between 350
  // and 300. The third point is ten pixels ahead of the pen's last position, where the marker test
  // finds green.
  EXPECT_EQ(png.pixel(75, 351), qRgb(0, 0, 0));
  EXPECT_EQ(png.pixel(101, 325), qRgb(0, 0, 0));
  EXPECT_EQ(png.pixel(101, 290), qRgb(255, 255, 255));  // no marker without --marker
}

TEST_F(ZoltRun, MarkerIsPaintedOnThePictureOnly) {
  const QString file = project("corner.zlt", "50 2 5", kCorner);
  ASSERT_EQ(run({"--marker", "--png", "m.png", file}).status, 0);
  const QImage png(dir.filePath("m.png"));
  EXPECT_EQ(png.pixel(101, 290), field::kMarkerGreen.rgb());
}

TEST_F(ZoltRun, AManualModeProjectIsReplayed) {
  // Header over two lines: both values are read, only the first line is removed, so the
  // mode's line is a line of the program text, and the syntax check stops at it.
  const QString split = project("split.zlt", "25\r\n1", kCorner);
  const Outcome s = run({split});
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.json()["error"].toString(),
            QString::fromUtf8(R"([Ошибка 1] В строке №1-"Неверная команда или синтаксис!")"));
  EXPECT_EQ(s.json()["mode"].toInt(), 1);

  // Line feeds alone have to end the lines too. The mode read back at the end is still 1, so
  // running the text must not leave program mode behind.
  const QString file = project("manual.zlt", "25 1 5", kCorner, "\n");
  const Outcome o = run({file});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  EXPECT_EQ(o.json()["x"].toInt(), 50);
  EXPECT_EQ(o.json()["y"].toInt(), 350);
  EXPECT_EQ(o.json()["mode"].toInt(), 1);
}

TEST_F(ZoltRun, ErrorsAndFaultsExitWithOne) {
  const QString bad =
      project("bad.zlt", "25 2 3", {"программа a\"b\\c", "начало", "шаги", "конец"}, "\r");
  const Outcome e = run({bad});
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.json()["error"].toString(),
            QString::fromUtf8(R"([Ошибка 1] В строке №3-"Неверная команда или синтаксис!")"));
  EXPECT_EQ(e.json()["title"].toString(), "a\"b\\c");
  // Parsing removes the escapes, so the raw bytes are searched to see that the quote and the
  // backslash were both escaped.
  EXPECT_TRUE(e.out.contains(R"("title": "a\"b\\c")"));

  // The loop stands after "конец" and closes the text. It carries the pen from x 50 to 450, one
  // cell short of the 500-pixel edge; then index 7 is asked for, while seven lines end at index 6.
  // The outcome is still printed, with the message under "fault".
  const QString past = project(
      "past.zlt", "50 2 6",
      {"программа 1", "начало", "конец", "Пока впереди не край повторять", "нц", "шаг", "кц"});
  const Outcome f = run({past});
  EXPECT_EQ(f.status, 1);
  EXPECT_EQ(f.json()["fault"].toString(), "List index out of bounds (7).");
  EXPECT_EQ(f.json()["x"].toInt(), 450);
}

TEST_F(ZoltRun, UnreadableProjectsAndWrongArgumentsExitWithTwo) {
  const QString letters = project("letters.zlt", "abc 2 1", kCorner);
  const QString empty = project("empty.zlt", "", {});
  const QString huge = project("huge.zlt", "1000 2 5", kCorner);
  const QString ok = project("ok.zlt", "50 2 5", kCorner);
  // Three kinds of case: a project that cannot be used, arguments that do not fit, and an output
  // path in a folder that does not exist. In the last kind the project itself is good, yet no JSON
  // may appear.
  const std::vector<QStringList> cases = {{letters},
                                          {empty},
                                          {huge},
                                          {dir.filePath("missing.zlt")},
                                          {},
                                          {"--png"},
                                          {ok, ok},
                                          {"--bogus", ok},
                                          {"--png", dir.filePath("no/such/folder/x.png"), ok},
                                          {"--svg", dir.filePath("no/such/folder/x.svg"), ok},
                                          {"--pdf", dir.filePath("no/such/folder/x.pdf"), ok},
                                          {"--svg"},
                                          {ok, "--pdf"}};
  for (const QStringList& args : cases) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const Outcome o = run(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(o.out.isEmpty());
    EXPECT_TRUE(o.err.startsWith("zolt-run: "));
  }
  EXPECT_TRUE(run({huge}).err.contains("1000"));
}

// The picture and the printed page for a teacher's scripts; the JSON stays what it was.
TEST_F(ZoltRun, SvgAndPdfAreWrittenBesideTheSameOutcome) {
  const QString file = project("corner.zlt", "50 2 5", kCorner);
  const Outcome plain = run({file});
  const Outcome o = run({"--svg", "c.svg", file, "--pdf", "c.pdf"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  // Compared as raw bytes, so even a change of spacing or key order caused by the extra outputs
  // would show.
  EXPECT_EQ(o.out, plain.out);
  EXPECT_EQ(filesInDir(), (QStringList{"c.pdf", "c.svg", "corner.zlt"}));
  QFile svg(dir.filePath("c.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  // Two segments; 9 vertical and 7 horizontal grid lines show with 50-pixel cells.
  EXPECT_EQ(text.count("<line "), 2 + 9 + 7);
  EXPECT_TRUE(text.contains(R"(<line x1="50" y1="350" x2="100" y2="350"/>)"));
  EXPECT_TRUE(text.contains(R"(<line x1="100" y1="350" x2="100" y2="300"/>)"));
  EXPECT_TRUE(text.contains("<title>угол</title>"));
  const QStringList pdf =
      runText(PDFTOTEXT, {"-layout", dir.filePath("c.pdf"), "-"}).split('\n', Qt::SkipEmptyParts);
  QStringList rows;
  // With -layout pdftotext pads columns with spaces, and it ends a page with a form feed.
  // simplified() reduces both, and rows left empty are dropped before the comparison.
  for (const QString& line : pdf) rows << line.simplified();
  rows.removeAll(QString());
  const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  // Headed by the file, as the window prints it: a class's pages are told apart by it.
  EXPECT_EQ(rows, (QStringList{"Файл: corner.zlt " + date, "угол", "1 программа Угол", "2 начало",
                               "3 шаг", "4 поворот", "5 шаг", "6 конец", "стр. 1 из 1"}));
}

}  // namespace

// Names cross as Unicode on every platform (on Windows zolt-run reads the wide command line),
// and the output is the same bytes everywhere: one line ending in LF.
TEST(ZoltRunNames, CyrillicNamesAreReadAndWrittenAndTheLineEndsInLf) {
  QTemporaryDir dir;
  // QFile takes the name as Unicode. The narrow path that project() gives to std::ofstream would
  // depend on the code page on Windows.
  QFile file(dir.filePath(QString::fromUtf8("Петя угол.zlt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("50 2 5\r\n");
  for (const auto line : kCorner) file.write(QByteArray::fromStdString(cp(line) + "\r\n"));
  file.close();
  QProcess process;
  process.setWorkingDirectory(dir.path());
  process.start(ZOLT_RUN_BINARY, {"--png", QString::fromUtf8("Рисунок.png"), file.fileName()});
  ASSERT_TRUE(process.waitForFinished(60000));
  const QByteArray out = process.readAllStandardOutput();
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  EXPECT_TRUE(out.endsWith("}\n") && !out.endsWith("\r\n")) << out.toStdString();
  // A picture that cannot be loaded has size 0 by 0, so this also proves that the file exists
  // under its Cyrillic name.
  EXPECT_EQ(QImage(dir.filePath(QString::fromUtf8("Рисунок.png"))).size(), QSize(500, 400));
}
