// End-to-end figures of the window program on a real display (run it under Xvfb):
//   start-up to the first painted grid, the run of cover.zlt and stress.zlt from the press of
//   "Выполнить" to the end with every move shown, and the peak memory of the process.
// Each figure comes from a fresh child process, so start-up includes loading Qt.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/field_view.h"
#include "app/main_window.h"
#include "files/project_file.h"
#include "files/settings_file.h"

namespace {

long peakKib() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 10, '\n');
  }
  return -1;
}

class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      QMetaObject::invokeMethod(
          watched,
          [] {
            std::printf("painted\n");
            std::fflush(stdout);
            QApplication::exit(0);
          },
          Qt::QueuedConnection);
    }
    return false;
  }
};

int startupChild(int argc, char** argv) {
  QApplication application(argc, argv);
  app::PlatformDialogs dialogs;
  app::MainWindow form(dialogs);
  FirstPaint watcher;
  form.markerOverlay->installEventFilter(&watcher);
  form.show();
  return QApplication::exec();
}

int runChild(int argc, char** argv, const char* project) {
  QApplication application(argc, argv);
  const files::ProjectFile file = files::parseProjectFile(files::readWholeFile(project), project);
  QFile ini("size.ini");
  ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
  ini.write(QByteArray::number(file.cellSize) + ' ' +
            QByteArray::number(static_cast<unsigned>(file.workingMode)));
  ini.close();
  app::PlatformDialogs dialogs;
  app::MainWindow form(dialogs);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.programEditor->clear();
  for (const std::string& line : file.lines) form.programText().append(line);
  QElapsedTimer timer;
  timer.start();
  form.runProgram();
  QApplication::sync();
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  std::printf("%.1f %ld\n", ms, peakKib());
  return 0;
}

// Runs this program again as a child in dir and returns its standard output.
QByteArray child(const QStringList& args, const QString& dir, qint64* elapsedNs) {
  QProcess process;
  process.setWorkingDirectory(dir);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  process.start(QCoreApplication::applicationFilePath(), args);
  process.waitForReadyRead(60000);
  if (elapsedNs) *elapsedNs = timer.nsecsElapsed();
  process.waitForFinished(600000);
  return process.readAllStandardOutput().trimmed();
}

int parent(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTemporaryDir dir;
  QFile ini(dir.filePath("size.ini"));
  ini.open(QIODevice::WriteOnly);
  ini.write("25 1");
  ini.close();

  std::vector<double> startups;
  for (int i = 0; i < 7; ++i) {
    qint64 ns = 0;
    if (child({"startup"}, dir.path(), &ns) != "painted") return 1;
    startups.push_back(static_cast<double>(ns) / 1e6);
  }
  std::sort(startups.begin(), startups.end());
  std::printf("start-up to first painted grid: median %.0f ms, best %.0f ms (7 runs)\n",
              startups[startups.size() / 2], startups.front());

  for (const char* name : {"cover.zlt", "stress.zlt"}) {
    const QString project = QStringLiteral(ZOLT_BENCH_DATA "/") + QString::fromLatin1(name);
    const QByteArray out = child({"run", project}, dir.path(), nullptr);
    const QList<QByteArray> parts = out.split(' ');
    if (parts.size() != 2) return 1;
    std::printf(
        "%s: press of the run button to the end, every move shown: %s ms; "
        "peak memory %.1f MiB\n",
        name, parts[0].constData(), parts[1].toDouble() / 1024.0);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "startup") return startupChild(argc, argv);
  if (argc >= 3 && std::string(argv[1]) == "run") return runChild(argc, argv, argv[2]);
  return parent(argc, argv);
}
