#include <QApplication>

#include "app/dialogs.h"
#include "app/form1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  app::PlatformDialogs dialogs;
  app::TForm1 form1(dialogs);
  form1.show();
  return QApplication::exec();
}
