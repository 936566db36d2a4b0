// End-to-end figures of the window program on a real display (run it under Xvfb):
//   start-up to the first painted grid against a bare Qt window of the same size, both from
//   process start to the first painted frame, in pairs that alternate which goes first, with
//   each process's peak memory; the run of cover.zlt and stress.zlt from the press of
//   "Выполнить" to the end with every move shown, and the peak memory of the process.
// Each figure comes from a fresh child process, so start-up includes loading Qt.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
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
#include "app/program_windows.h"
#include "files/project_file.h"
#include "files/settings_file.h"
#include "files/ui/settings_dialog.h"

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

// Reports the first paint with the peak memory so far, then ends the program.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QMetaObject::invokeMethod(
          watched,
          [] {
            std::printf("painted %ld\n", peakKib());
            std::fflush(stdout);
            QApplication::exit(0);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool seen_ = false;
};

// The program's own start-up, as main() does it; eager also builds the other three windows
// before the first frame, as start-up once did, to show what building them later saves.
int startupChild(int argc, char** argv, bool eager) {
  QApplication application(argc, argv);
  app::prepareApplication(application);
  app::PlatformDialogs dialogs;
  app::ProgramWindows windows(dialogs);
  if (eager) {
    windows.settingsDialog().refreshFromSettings();
    windows.aboutBox();
    windows.helpWindow();
  }
  FirstPaint watcher;
  windows.mainWindow().markerOverlay->installEventFilter(&watcher);
  windows.mainWindow().show();
  return QApplication::exec();
}

// The yardstick: an empty Qt window of the main window's size; with text, one label on it,
// which costs what any window that shows text pays first (the system's fonts).
int bareChild(int argc, char** argv, bool text) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(1007, 530);
  if (text) (new QLabel(QStringLiteral("Zolt"), &window))->move(8, 8);
  FirstPaint watcher;
  window.installEventFilter(&watcher);
  window.show();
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

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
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

  // In rounds whose order rotates, so a busy moment of a shared machine hits both alike.
  constexpr int kRounds = 9;
  std::vector<double> program, bare, eager, label, programKib, bareKib, eagerKib, labelKib;
  for (int i = 0; i < kRounds; ++i) {
    const char* order[] = {"startup", "bare", "eager", "label"};
    std::rotate(order, order + i % 4, order + 4);
    for (const char* kind : order) {
      qint64 ns = 0;
      const QByteArray out = child({QString::fromLatin1(kind)}, dir.path(), &ns);
      const QList<QByteArray> parts = out.split(' ');
      if (parts.size() != 2 || parts[0] != "painted") return 1;
      const std::string k = kind;
      auto& ms = k == "startup" ? program : k == "bare" ? bare : k == "label" ? label : eager;
      auto& kib = k == "startup" ? programKib
                  : k == "bare"  ? bareKib
                  : k == "label" ? labelKib
                                 : eagerKib;
      ms.push_back(static_cast<double>(ns) / 1e6);
      kib.push_back(parts[1].toDouble());
    }
  }
  const double programMs = median(program);
  const double bareMs = median(bare);
  std::printf(
      "start-up to first painted frame, median of %d rounds: program %.0f ms, bare window "
      "%.0f ms, ratio %.2f\n",
      kRounds, programMs, bareMs, programMs / bareMs);
  std::printf("peak memory at the first frame, median: program %.1f MiB, bare window %.1f MiB\n",
              median(programKib) / 1024.0, median(bareKib) / 1024.0);
  std::printf(
      "with all four windows built before the first frame: %.0f ms (ratio %.2f), %.1f MiB\n",
      median(eager), median(eager) / bareMs, median(eagerKib) / 1024.0);
  std::printf("a bare window with one label: %.0f ms (ratio %.2f), %.1f MiB\n", median(label),
              median(label) / bareMs, median(labelKib) / 1024.0);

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
  if (argc >= 2 && std::string(argv[1]) == "startup") return startupChild(argc, argv, false);
  if (argc >= 2 && std::string(argv[1]) == "eager") return startupChild(argc, argv, true);
  if (argc >= 2 && std::string(argv[1]) == "bare") return bareChild(argc, argv, false);
  if (argc >= 2 && std::string(argv[1]) == "label") return bareChild(argc, argv, true);
  if (argc >= 3 && std::string(argv[1]) == "run") return runChild(argc, argv, argv[2]);
  return parent(argc, argv);
}
