// The one main of the window tests: they run on Qt's offscreen platform unless a display is
// asked for, so they pass on build machines without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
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
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshConfiguration(config.path()));
  return RUN_ALL_TESTS();
}
