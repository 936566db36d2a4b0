// "Загрузить" of a project of the largest size a project may have (8 MiB, 65,535 lines), in the
// window on a real display (run it under Xvfb): from the open to the first paint of the editor
// holding the loaded program, and the longest time the window did not answer meanwhile (a
// 10 ms timer of the window's own, which turns only when the event loop does). Each figure
// comes from a fresh child process; the median of a few rounds is reported.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "app/window/main_window.h"
#include "files/project_file.h"
#include "files/qt_text.h"
#include "lang/cp1251.h"

namespace {

// 65,535 lines of 126 bytes and a line end: a step indented as far as the size allows.
std::string largestProject() {
  const std::string step = lang::utf8ToCp1251("шаг");
  const std::size_t lines = 65535;
  const std::size_t bytesPerLine = (files::ProjectLimits{}.maxBytes - 16) / lines;
  std::string line(bytesPerLine - 2 - step.size(), ' ');
  line += step;
  std::string out = "25 2 " + std::to_string(lines - 1) + "\r\n";
  out += lang::utf8ToCp1251("программа Большая\r\nначало\r\n");
  for (std::size_t i = 2; i + 1 < lines; ++i) out += line + "\r\n";
  out += lang::utf8ToCp1251("конец\r\n");
  return out;
}

// Paints of the editor once the load has put the program there.
class LoadedPaint : public QObject {
 public:
  explicit LoadedPaint(QPlainTextEdit& editor) : editor_(editor) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && paintedNs_ < 0 && editor_.blockCount() > 3) {
      paintedNs_ = clock.nsecsElapsed();
    }
    return false;
  }
  QElapsedTimer clock;
  qint64 paintedNs() const { return paintedNs_; }

 private:
  QPlainTextEdit& editor_;
  qint64 paintedNs_ = -1;
};

int loadChild(int argc, char** argv, const QString& project) {
  QApplication application(argc, argv);
  app::PlatformDialogs dialogs;
  app::MainWindow form(dialogs);
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return 1;
  QPlainTextEdit& editor = form.editor();
  LoadedPaint painted(editor);
  editor.viewport()->installEventFilter(&painted);
  // The window answers when its own timer turns.
  QElapsedTimer ticks;
  qint64 lastTick = 0;
  qint64 longestGap = 0;
  QTimer probe;
  probe.setInterval(10);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = ticks.nsecsElapsed();
    longestGap = std::max(longestGap, now - lastTick);
    lastTick = now;
  });
  QTimer::singleShot(0, [&] {
    painted.clock.start();
    ticks.start();
    probe.start();
    form.openProject(files::toPath(project));
  });
  QElapsedTimer limit;
  limit.start();
  while (painted.paintedNs() < 0 && limit.elapsed() < 60000) QTest::qWait(5);
  // A few more ticks, so that a gap at the end of the load is counted too.
  QTest::qWait(50);
  std::printf("%.1f %.1f %d\n", static_cast<double>(painted.paintedNs()) / 1e6,
              static_cast<double>(longestGap) / 1e6, editor.blockCount());
  return 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

int parent(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTemporaryDir dir;
  QFile ini(dir.filePath("size.ini"));
  ini.open(QIODevice::WriteOnly);
  ini.write("25 2");
  ini.close();
  QFile project(dir.filePath("large.zlt"));
  project.open(QIODevice::WriteOnly);
  project.write(QByteArray::fromStdString(largestProject()));
  project.close();
  constexpr int kRounds = 5;
  std::vector<double> paint;
  std::vector<double> gap;
  int lines = 0;
  for (int i = 0; i < kRounds; ++i) {
    QProcess child;
    child.setWorkingDirectory(dir.path());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"load", project.fileName()});
    child.waitForFinished(120000);
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 3) return 1;
    paint.push_back(parts[0].toDouble());
    gap.push_back(parts[1].toDouble());
    lines = parts[2].toInt();
  }
  std::printf(
      "load of an 8 MiB project (%d editor lines), median of %d rounds: open to the first paint "
      "of the loaded program %.0f ms; longest time the window did not answer %.0f ms\n",
      lines, kRounds, median(paint), median(gap));
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "load") {
    return loadChild(argc, argv, QString::fromLocal8Bit(argv[2]));
  }
  return parent(argc, argv);
}
