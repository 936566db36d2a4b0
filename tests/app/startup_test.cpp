// Start-up as the program does it: Qt's own texts in Russian, and a missing size.ini that is
// reported once, by name, and mended through "Настройки".
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolButton>
#include <QTranslator>
#include <memory>

#include "app/dialogs/settings_dialog.h"
#include "app/translations.h"
#include "app/window/program_style.h"
#include "app/window/program_windows.h"
#include "support/fake_dialogs.h"
#include "support/window_controls.h"
#include "support/work_dir.h"

namespace {

// Removed again at the end, so the other tests of this binary keep Qt's English.
class RussianQt {
 public:
  // The result is kept even when it is null: loaded() reports that, and the destructor then leaves
  // the application alone.
  RussianQt() : translator_(app::installQtRussian(*qApp)) {}
  ~RussianQt() {
    if (!translator_) return;
    // This object owns the translator. It is uninstalled before it is deleted, so the application
    // never holds a pointer to a freed translator.
    QCoreApplication::removeTranslator(translator_);
    delete translator_;
  }
  // A copy would remove and delete the same translator a second time.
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
  // createStandardContextMenu hands the menu to its caller, so the test has to delete it.
  std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
  QStringList captions;
  for (const QAction* action : menu->actions()) captions << action->text();
  // The captions are searched rather than compared, because Qt's own action texts may also carry a
  // mnemonic "&" and a shortcut.
  EXPECT_TRUE(captions.join(' ').contains(QStringLiteral("Копировать")))
      << captions.join(' ').toStdString();
}

// True as soon as one pixel is not fully transparent. An icon with no picture gives an image of
// height 0, so the loops do not run and the answer is false.
bool hasInk(const QIcon& icon) {
  const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// The program's style is the one Qt chose, and draws the menu bar's overflow arrows itself.
TEST(Startup, TheProgramStyleKeepsTheChosenStyleAndDrawsTheOverflowArrows) {
  // Read before useProgramStyle replaces the style. The name is compared with the base style's
  // below and is used at the end to create the style again.
  const QString chosen = QApplication::style()->name();
  app::useProgramStyle();
  auto* style = dynamic_cast<app::ProgramStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->baseStyle()->name(), chosen);

  for (const QStyle::StandardPixmap arrows :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    EXPECT_TRUE(hasInk(style->standardIcon(arrows, nullptr, nullptr))) << arrows;
  }
  const QImage across =
      style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, nullptr)
          .pixmap(16, 16)
          .toImage();
  const QImage down =
      style->standardIcon(QStyle::SP_ToolBarVerticalExtensionButton, nullptr, nullptr)
          .pixmap(16, 16)
          .toImage();
  EXPECT_NE(across, down);
  // Every other icon is still the chosen style's own.
  EXPECT_TRUE(hasInk(style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, nullptr)));

  // Built after the program's style is in place, because the bar's overflow button takes its icon
  // from the current style.
  QMenuBar bar;
  const auto* overflow = bar.findChild<QToolButton*>();
  ASSERT_NE(overflow, nullptr);
  EXPECT_EQ(overflow->icon().pixmap(16, 16).toImage(), across);

  // setStyle takes ownership of the new style and drops the program's one, so `style` must not be
  // used after this.
  QApplication::setStyle(QStyleFactory::create(chosen));
}

// The working folder starts without size.ini. Locals are destroyed in reverse order, so the
// windows go first, while the dialogs they refer to and the folder still exist.
TEST(Startup, AMissingSettingsFileIsReportedOnceAndNastroikiMakesIt) {
  testing_support::WorkDir dir;
  testing_support::FakeDialogs dialogs;
  app::ProgramWindows windows(dialogs);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("size.ini")));
  EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("такого файла или папки нет")));

  app::MainWindow& main = windows.mainWindow();
  main.openSettings();
  app::SettingsDialog& settings = windows.settingsDialog();
  EXPECT_TRUE(settings.isVisible());
  // With no file to read, the dialog shows 25 and manual mode; accepting them unchanged is what
  // writes "25 1" below.
  EXPECT_EQ(settings.cellSizeBox->currentText(), QStringLiteral("25"));
  EXPECT_EQ(settings.modeBox->currentText(), QStringLiteral("Ручной режим"));

  // click() runs its handlers before it returns, so the answer must be in place first and the
  // results can be read straight after.
  dialogs.answers = {true};
  settings.acceptButton->click();
  EXPECT_EQ(dialogs.errors.size(), 1) << dialogs.errors.join('\n').toStdString();
  EXPECT_EQ(dir.read("size.ini"), "25 1");
  EXPECT_FALSE(settings.isVisible());
  EXPECT_EQ(main.world().cellSize(), 25);
  // The pen's x is one cell of 25, so the open window has taken up the saved size.
  EXPECT_EQ(main.world().penPos(), QPoint(25, 375));
  // isHidden() tells whether the button itself was hidden, whether or not its window is on the
  // screen, which isVisible() would mix in.
  EXPECT_FALSE(ui::stepButton(main)->isHidden());
  EXPECT_TRUE(ui::runButton(main)->isHidden());
}

}  // namespace
