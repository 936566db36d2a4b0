#include <QApplication>

#include "app/dialogs.h"
#include "app/program_windows.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  app::prepareApplication(application);
  app::PlatformDialogs dialogs;
  app::ProgramWindows windows(dialogs);
  windows.mainWindow().show();
  return QApplication::exec();
}
