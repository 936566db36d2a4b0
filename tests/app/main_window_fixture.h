#pragma once
// A main window in a working directory of its own, its questions answered by FakeDialogs.
#include <QTest>
#include <memory>

#include "app/window/main_window.h"
#include "files/qt_text.h"
#include "support/fake_dialogs.h"
#include "support/work_dir.h"

namespace testing_support {

struct MainWindow {
  WorkDir dir;
  FakeDialogs dialogs;
  std::unique_ptr<app::MainWindow> form;

  // settings: the bytes of size.ini; nullptr for no file at all.
  explicit MainWindow(const char* settings, bool shown = false) {
    if (settings) dir.write("size.ini", settings);
    form = std::make_unique<app::MainWindow>(dialogs);
    if (!shown) return;
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
};

// The error line's message as the lesson holds it: what the window shows there.
inline QString errorText(const app::MainWindow& form) {
  return files::toQString(form.lesson().state().error.text);
}

}  // namespace testing_support
