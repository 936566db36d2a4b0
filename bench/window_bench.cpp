// End-to-end figures of the window program on a real display (run it under Xvfb):
//   start-up to the first painted grid against a bare Qt window of the same size, both from
//   process start to the first painted frame, in pairs that alternate which goes first, with
//   each process's peak memory; the run of cover.zlt and stress.zlt from the press of
//   "Выполнить" to the end with every move shown, the peak memory of the process and the
//   longest time between two paints of the field; and Esc pressed during a run of stress.zlt
//   to the error line that says the run was stopped; and the timeline of "Исполнитель" after
//   a run of stress.zlt: going to a position, the field, the arrow and the line about to run
//   shown on screen.
// Each figure comes from a fresh child process, so start-up includes loading Qt.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "app/dialogs/settings_dialog.h"
#include "app/fieldview/field_view.h"
#include "app/fieldview/inspector_window.h"
#include "app/window/main_window.h"
#include "app/window/program_windows.h"
#include "files/project_file.h"
#include "files/settings_file.h"

namespace {

// The field's overlay, which paints the field on the screen: a paint of it is a paint of the field.
app::MarkerOverlay* markerOverlayOf(const app::MainWindow& form) {
  return form.findChild<app::MarkerOverlay*>(QStringLiteral("markerOverlay"));
}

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

// The longest time between two paints of the field while a run goes on.
class PaintGaps : public QObject {
 public:
  void start() {
    clock_.start();
    last_ = 0;
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && clock_.isValid()) {
      const qint64 now = clock_.nsecsElapsed();
      if (paints_++ == 0) {
        first_ = now;
      } else {
        longest_ = std::max(longest_, now - last_);
      }
      last_ = now;
    }
    return false;
  }
  // Between two paints once the field has been painted for the run's start.
  double longestMs() const { return static_cast<double>(longest_) / 1e6; }
  // From the press to the first paint: the run's start (the field cleared, the program checked).
  double firstMs() const { return static_cast<double>(first_) / 1e6; }

 private:
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
  qint64 first_ = 0;
  int paints_ = 0;
};

// The window advances its run from its timer: the figures need the event loop to turn.
void waitForRunEnd(app::MainWindow& form) {
  while (form.running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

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
  markerOverlayOf(windows.mainWindow())->installEventFilter(&watcher);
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

// The project's file read, and its cell size and mode made the settings the window starts with.
files::ProjectFile projectWithItsSettings(const char* project) {
  files::ProjectFile file = files::parseProjectFile(files::readWholeFile(project), project);
  QFile ini("size.ini");
  ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
  ini.write(QByteArray::number(file.cellSize) + ' ' +
            QByteArray::number(static_cast<unsigned>(file.workingMode)));
  ini.close();
  return file;
}

// The window on screen with the project's program in its editor; false when it never showed.
bool showWithProgram(app::MainWindow& form, const files::ProjectFile& file) {
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return false;
  form.editor().clear();
  for (const std::string& line : file.lines) form.programText().append(line);
  return true;
}

int runChild(int argc, char** argv, const char* project) {
  QApplication application(argc, argv);
  const files::ProjectFile file = projectWithItsSettings(project);
  app::PlatformDialogs dialogs;
  app::MainWindow form(dialogs);
  if (!showWithProgram(form, file)) return 1;
  PaintGaps gaps;
  markerOverlayOf(form)->installEventFilter(&gaps);
  QElapsedTimer timer;
  timer.start();
  gaps.start();
  form.runProgram();
  waitForRunEnd(form);
  QApplication::sync();
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  std::printf("%.1f %ld %.1f %.1f\n", ms, peakKib(), gaps.longestMs(), gaps.firstMs());
  return 0;
}

// Esc pressed at a random moment of a run of stress.zlt, as the display would deliver it: the
// key is posted from another thread, so it waits for whatever the window is doing, and the
// time runs until the error line says the run was stopped.
int stopChild(int argc, char** argv, const char* project, int presses) {
  QApplication application(argc, argv);
  const files::ProjectFile file = projectWithItsSettings(project);
  app::PlatformDialogs dialogs;
  app::MainWindow form(dialogs);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) return 1;
  std::vector<double> latencies;
  std::atomic<qint64> pressedNs{0};
  QElapsedTimer clock;
  clock.start();
  QObject::connect(
      form.findChild<QLineEdit*>(QStringLiteral("errorLine")), &QLineEdit::textChanged, &form,
      [&](const QString& text) {
        if (text.startsWith(QStringLiteral("[Ошибка 21]")) && pressedNs > 0) {
          latencies.push_back(static_cast<double>(clock.nsecsElapsed() - pressedNs) / 1e6);
          pressedNs = 0;
        }
      });
  for (int i = 0; i < presses; ++i) {
    form.editor().clear();
    for (const std::string& line : file.lines) form.programText().append(line);
    form.runProgram();
    const int delayMs = 100 + (i * 137) % 500;
    std::thread presser([&form, &pressedNs, &clock, delayMs] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      pressedNs = clock.nsecsElapsed();
      // Through the window's system events, as the display delivers a key, so that the
      // shortcut map sees it; queued, it waits for whatever the window is doing.
      QMetaObject::invokeMethod(
          &form, [&form] { QTest::keyClick(form.windowHandle(), Qt::Key_Escape); },
          Qt::QueuedConnection);
    });
    waitForRunEnd(form);
    presser.join();
    QCoreApplication::processEvents();
  }
  if (latencies.empty()) return 1;
  std::sort(latencies.begin(), latencies.end());
  const double mid = latencies[latencies.size() / 2];
  std::printf("Esc to the error line over %zu presses during %s: median %.1f ms, worst %.1f ms\n",
              latencies.size(), project, mid, latencies.back());
  return 0;
}

// After the run, the timeline is moved to positions spread over the whole run, each time as
// far as the field, the arrow, the editor's line and the report are painted on the display.
int scrubChild(int argc, char** argv, const char* project, int moves) {
  QApplication application(argc, argv);
  const files::ProjectFile file = projectWithItsSettings(project);
  app::PlatformDialogs dialogs;
  app::MainWindow form(dialogs);
  if (!showWithProgram(form, file)) return 1;
  form.runProgram();
  waitForRunEnd(form);
  form.openInspector();
  app::InspectorWindow& inspector = *form.inspector();
  if (!QTest::qWaitForWindowExposed(&inspector)) return 1;
  const auto n = static_cast<std::uint32_t>(inspector.timeline->maximum());
  std::vector<double> took;
  std::uint32_t k = 12345;
  for (int i = 0; i < moves; ++i) {
    k = static_cast<std::uint32_t>((k * 1103515245ull + 12345ull) % (n + 1ull));
    QElapsedTimer timer;
    timer.start();
    inspector.goTo(k);
    form.findChild<app::FieldView*>(QStringLiteral("fieldView"))->repaint();
    form.editor().viewport()->repaint();
    inspector.repaint();
    QApplication::sync();
    took.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  const double first = took.front();
  const double second = took.size() > 1 ? took[1] : 0;
  std::sort(took.begin(), took.end());
  std::printf(
      "timeline of %s, %u lines, %d moves: first %.1f ms, second %.1f ms, median %.1f ms, "
      "worst %.1f ms\n",
      project, n, moves, first, second, took[took.size() / 2], took.back());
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
    if (parts.size() != 4) return 1;
    std::printf(
        "%s: press of the run button to the end, every move shown: %s ms; "
        "peak memory %.1f MiB; longest time between two paints %s ms, the first one %s ms "
        "after the press\n",
        name, parts[0].constData(), parts[1].toDouble() / 1024.0, parts[2].constData(),
        parts[3].constData());
  }
  const QByteArray stops =
      child({"stop", QStringLiteral(ZOLT_BENCH_DATA "/stress.zlt"), "10"}, dir.path(), nullptr);
  std::printf("%s\n", stops.constData());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "startup") return startupChild(argc, argv, false);
  if (argc >= 2 && std::string(argv[1]) == "eager") return startupChild(argc, argv, true);
  if (argc >= 2 && std::string(argv[1]) == "bare") return bareChild(argc, argv, false);
  if (argc >= 2 && std::string(argv[1]) == "label") return bareChild(argc, argv, true);
  if (argc >= 3 && std::string(argv[1]) == "run") return runChild(argc, argv, argv[2]);
  if (argc >= 4 && std::string(argv[1]) == "stop") {
    return stopChild(argc, argv, argv[2], std::atoi(argv[3]));
  }
  if (argc >= 4 && std::string(argv[1]) == "scrub") {
    return scrubChild(argc, argv, argv[2], std::atoi(argv[3]));
  }
  return parent(argc, argv);
}
