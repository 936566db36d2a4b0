#pragma once
// Chromium on one page of the disk, headless, with nothing fetched. Its profile, settings,
// caches and crash reports all go into the folder given: a test leaves nothing in the home
// folder of whoever runs it.
#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace testing_support {

struct BrowserRun {
  bool finished = false;  // false: it was still running at the time limit and was killed
  QByteArray output;      // its standard output: the page with --dump-dom
};

inline BrowserRun runHeadlessBrowser(const QString& browser, const QString& folder,
                                     const QString& pageFile, const QStringList& extra,
                                     int timeoutMs) {
  const QDir home(folder);
  home.mkpath(QStringLiteral("config"));
  home.mkpath(QStringLiteral("cache"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), folder);
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  // GLib keeps what it would put in a missing XDG_RUNTIME_DIR in the cache folder instead.
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));

  QStringList args = {
      QStringLiteral("--headless"),
      QStringLiteral("--no-sandbox"),
      QStringLiteral("--disable-gpu"),
      QStringLiteral("--disable-quic"),
      QStringLiteral("--no-first-run"),
      QStringLiteral("--disable-background-networking"),
      QStringLiteral("--disable-component-update"),
      QStringLiteral("--disable-sync"),
      QStringLiteral("--hide-scrollbars"),
      QStringLiteral("--user-data-dir=") + home.filePath(QStringLiteral("profile"))};
  args += extra;
  args << QUrl::fromLocalFile(pageFile).toString();

  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(browser, args);
  BrowserRun run;
  run.finished = process.waitForFinished(timeoutMs);
  if (!run.finished) {
    process.kill();
    process.waitForFinished();
  }
  run.output = process.readAllStandardOutput();
  return run;
}

}  // namespace testing_support
