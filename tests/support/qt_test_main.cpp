// The one main of the window tests: they run on Qt's offscreen platform unless a display is
// asked for, so they pass on build machines without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Every test starts with no configuration, as it would in a process of its own: a speed one
// test chose must not slow down or step the runs of the next.
class FreshConfiguration : public ::testing::EmptyTestEventListener {
 public:
  explicit FreshConfiguration(const QString& folder) : folder_(folder) {}
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    QDir(folder_).removeRecursively();
    QDir().mkpath(folder_);
  }

 private:
  QString folder_;
};

// The offscreen platform's one screen is 800 by 600 unless told, smaller than the main window.
// The tests get a desktop's screen, and beside it the screens of classrooms' projectors and
// laptops, on which tests place windows; returns the file that describes them, named
// relative to the current folder: the platform's arguments are separated by colons, so the
// name can hold no drive letter. The platform reads it while the application is made.
QString testScreens() {
  struct Screen {
    const char* name;
    int width;
    int height;
  };
  constexpr Screen kScreens[] = {{"desktop", 1920, 1200},
                                 {"1024x768", 1024, 768},
                                 {"1280x800", 1280, 800},
                                 {"1366x768", 1366, 768},
                                 {"1920x1080", 1920, 1080}};
  QJsonArray screens;
  int left = 0;
  for (const Screen& s : kScreens) {
    screens.append(QJsonObject{{"name", s.name},
                               {"x", left},
                               {"y", 0},
                               {"width", s.width},
                               {"height", s.height},
                               {"logicalDpi", 96},
                               {"logicalBaseDpi", 96},
                               {"dpr", 1}});
    left += s.width;
  }
  const QString path =
      QStringLiteral("zolt_test_screens_%1.json").arg(QCoreApplication::applicationPid());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(QJsonDocument(QJsonObject{{"screens", screens}}).toJson());
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
  // Under Wine no QT_* variable reaches the program, so they are set here. The offscreen
  // platform on Windows reads its fonts from a folder, by default Qt's own, which has none:
  // it is given Windows' fonts.
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
    qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
  }
#endif
  // What the windows keep per user (the run speed) goes to a folder of this run's own, never
  // into the developer's configuration.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  qputenv("APPDATA", config.path().toLocal8Bit());  // where Windows keeps zolt.ini
  QString screens;
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    screens = testScreens();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
  }
  QApplication application(argc, argv);
  if (!screens.isEmpty()) QFile::remove(screens);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshConfiguration(config.path()));
  return RUN_ALL_TESTS();
}
