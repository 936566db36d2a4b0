#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/dialogs/dialogs.h"
#include "app/window/program_windows.h"

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so it needs no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zolt %s\n", ZOLT_VERSION);
    return 0;
  }
  QApplication application(argc, argv);
  app::prepareApplication(application);
  app::PlatformDialogs dialogs;
  app::ProgramWindows windows(dialogs);
  windows.mainWindow().show();
  return QApplication::exec();
}
