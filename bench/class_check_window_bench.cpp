// "Проверить класс…" from the window, as one whole process: the window made and shown, the
// item pressed on a class of hand-ins, the check beside the window with its progress box, the
// page and the gradebook written; the process ends when the page would open in the browser.
// Timed from outside against zolt-run on the same class, for the ratio of the two.
//
//   class_check_window_bench FOLDER [N]   FOLDER: a working folder with "Задачи" and "class";
//                                         N pupils' files are made in "class" when it is empty
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/dialogs/class_check_dialog.h"
#include "app/dialogs/dialogs.h"
#include "app/window/main_window.h"
#include "files/settings_file.h"
#include "files/task_places.h"

namespace {

namespace fs = std::filesystem;

// Chooses the class and task 7 at once; the page, when it comes, ends the program.
class BenchPort : public app::ClassCheckPort {
 public:
  explicit BenchPort(QString folder) : folder_(std::move(folder)) {}
  std::optional<app::ClassCheckChoice> askClassCheck(QWidget*, const app::ClassCheckChoice&,
                                                     const QString&) override {
    clock.start();
    return app::ClassCheckChoice{folder_, 7};
  }
  bool openPage(const QUrl& /*page*/) override {
    toPage = clock.elapsed();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return true;
  }
  QElapsedTimer clock;
  qint64 toPage = -1;

 private:
  QString folder_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: class_check_window_bench FOLDER [PUPILS]\n");
    return 2;
  }
  fs::current_path(argv[1]);
  const fs::path library = fs::path(ZOLT_DATA_DIR) / "Задачи";
  const fs::path references = fs::path(ZOLT_DATA_DIR) / "Эталоны";
  if (!fs::exists("Задачи")) fs::copy(library, "Задачи");
  if (!fs::exists("Эталоны")) fs::copy(references, "Эталоны");
  if (!fs::exists("size.ini")) std::ofstream("size.ini", std::ios::binary) << "25 1\r\n";
  fs::create_directories("class");
  const int pupils = argc > 2 ? std::atoi(argv[2]) : 1000;
  if (fs::is_empty("class")) {
    for (int i = 0; i < pupils; ++i) {
      // A pupil who handed in the reference's own program.
      const fs::path reference = references / ("Zadacha" + std::to_string(i % 41 + 1) + ".zle");
      std::ofstream(fs::path("class") / ("pupil" + std::to_string(i) + ".zlt"), std::ios::binary)
          << files::projectBytesOfReference(files::readWholeFileAt(reference), reference.string());
    }
  }
  QApplication application(argc, argv);
  app::PlatformDialogs dialogs;
  app::MainWindow form(dialogs);
  BenchPort port(QString::fromStdString((fs::current_path() / "class").string()));
  form.classCheckPort = &port;
  form.show();
  QTimer::singleShot(0, &form, [&form] { form.checkClass(); });
  application.exec();
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("to the page: %.3f s, peak memory: %.1f MB\n",
              static_cast<double>(port.toPage) / 1000,
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return port.toPage >= 0 ? 0 : 1;
}
