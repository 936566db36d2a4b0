#include <QApplication>

#include "app/app_icon.h"
#include "app/dialogs.h"
#include "app/form1.h"
#include "files/ui/settings_dialog.h"
#include "windows/about_box.h"
#include "windows/help_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zolt"));
  QGuiApplication::setDesktopFileName(QStringLiteral("ru.zolt.Zolt"));
  QApplication::setWindowIcon(app::appIcon());
  app::PlatformDialogs dialogs;

  // Created in this order; each reports its own failure and is created all the same.
  app::TForm1 form1(dialogs);
  files::TForm2 form2(dialogs, {[&](std::uint16_t mode) { form1.world().WorkMode = mode; },
                                [&] { form1.FormCreate(); },
                                [&](const std::function<void()>& f) { form1.guarded(f); }});
  form1.guarded([&] { form2.FormCreate(); });
  windows::TForm3 form3;
  windows::TForm4 form4;

  // Closing the main window ends the program, whichever of the others are still open.
  for (QWidget* other : std::initializer_list<QWidget*>{&form2, &form3, &form4}) {
    other->setAttribute(Qt::WA_QuitOnClose, false);
  }

  form1.showSettings = [&] {
    form2.FormCreate();
    form2.show();
    form2.raise();
    form2.activateWindow();
  };
  form1.showAbout = [&] { form3.showAndRaise(); };
  form1.showHelp = [&] { form4.showAndRaise(); };

  form1.show();
  return QApplication::exec();
}
