// Start-up as the program does it: Qt's own texts in Russian, and a missing size.ini that is
// reported once, by name, and mended through "Настройки".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTranslator>
#include <memory>

#include "app/program_windows.h"
#include "app/translations.h"
#include "files/ui/settings_dialog.h"
#include "support/fake_dialogs.h"
#include "support/work_dir.h"

namespace {

// Removed again at the end, so the other tests of this binary keep Qt's English.
class RussianQt {
 public:
  RussianQt() : translator_(app::installQtRussian(*qApp)) {}
  ~RussianQt() {
    if (!translator_) return;
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
  }
  RussianQt(const RussianQt&) = delete;
  RussianQt& operator=(const RussianQt&) = delete;
  bool loaded() const { return translator_ != nullptr; }

 private:
  QTranslator* translator_;
};

TEST(Startup, QtsOwnButtonsAndTheEditorsMenuSpeakRussian) {
  RussianQt russian;
  ASSERT_TRUE(russian.loaded()) << "Qt's translations are missing (qt6-translations-l10n)";
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
  QPlainTextEdit editor;
  std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
  QStringList captions;
  for (const QAction* action : menu->actions()) captions << action->text();
  EXPECT_TRUE(captions.join(' ').contains(QStringLiteral("Копировать")))
      << captions.join(' ').toStdString();
}

TEST(Startup, AMissingSettingsFileIsReportedOnceAndNastroikiMakesIt) {
  testing_support::WorkDir dir;
  testing_support::FakeDialogs dialogs;
  app::ProgramWindows windows(dialogs);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("size.ini")));
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("File not found")));

  app::MainWindow& main = windows.mainWindow();
  main.openSettings();
  files::SettingsDialog& settings = windows.settingsDialog();
  EXPECT_TRUE(settings.isVisible());
  EXPECT_EQ(settings.cellSizeBox->currentText(), QStringLiteral("25"));
  EXPECT_EQ(settings.modeBox->currentText(), QStringLiteral("Ручной режим"));

  dialogs.answers = {true};
  settings.acceptButton->click();
  EXPECT_EQ(dialogs.errors.size(), 1) << dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(dir.read("size.ini"), "25 1");
  EXPECT_FALSE(settings.isVisible());
  EXPECT_EQ(main.world().cellSize(), 25);
  EXPECT_EQ(main.world().penPos(), QPoint(25, 375));
  EXPECT_FALSE(main.stepButton->isHidden());
  EXPECT_TRUE(main.runButton->isHidden());
}

}  // namespace
