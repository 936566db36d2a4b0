// SettingsDialog on the offscreen platform, its questions answered by the test.
#include "app/dialogs/settings_dialog.h"

#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <tuple>

#include "field/world.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "support/cp.h"
#include "support/enums.h"
#include "support/fake_dialogs.h"
#include "support/work_dir.h"

namespace {

using testing_support::FakeDialogs;
using testing_support::modeNo;
using testing_support::WorkDirTest;
namespace fs = std::filesystem;

// Expected whole, character for character, line break included: "\n\r" stands in that order, so a
// text with "\r\n" would not compare equal.
const QString kQuestion =
    QStringLiteral("Изменения приведут к потере не сохраненных данных!\n\rВы хотите продолжить?");

class SettingsDialogTest : public WorkDirTest {
 protected:
  FakeDialogs dialogs;
  // Holds the last value the dialog passed to the first hook. Tests preset it to see whether the
  // hook ran at all.
  field::WorkingMode workingMode = field::WorkingMode::kManual;
  // Counts calls of the second hook. It keeps growing within one test, so loops compare it with an
  // earlier reading.
  int resets = 0;
  // Declared last and so destroyed first: the hooks write to the members above through the
  // captured this, which must outlive the form.
  std::unique_ptr<app::SettingsDialog> form;

  void SetUp() override {
    form = std::make_unique<app::SettingsDialog>(
        dialogs, app::SettingsDialog::Hooks{
                     [this](field::WorkingMode m) { workingMode = m; }, [this] { ++resets; },
                     [this](const auto& f) {
                       // The main window's boundary, as it shows a failure.
                       try {
                         // Only work the dialog passes through this hook has its exceptions turned
                         // into an error box. A test that calls accept() directly gets the
                         // exception itself, while a click on the button ends up here.
                         f();
                       } catch (const std::exception& e) {
                         dialogs.showError(nullptr,
                                           files::toQString(files::errorBoxText(e.what())));
                       }
                     }});
  }
  // Brings the form to a known state: the file is written first, then read into the boxes, then
  // the window shown. The refresh also sets workingMode from the file, so "10 1" leaves mode 1
  // behind.
  void open(const std::string& sizeIni) {
    work.write("size.ini", sizeIni);
    form->refreshFromSettings();
    form->show();
  }
};

TEST_F(SettingsDialogTest, HasItsCaptionControlsAndNoCaptionBarButtons) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Настройки"));
  const Qt::WindowFlags flags = form->windowFlags();
  // The mask joins four hints, and the result is false only when none of them is set; one leftover
  // button is enough to fail.
  EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  // Each rectangle is x, y, width, height, keyed by the widget's object name. The cancel button at
  // 16 with width 97 covers columns 16 to 112, and the accept button starts at 144.
  const std::pair<const char*, QRect> places[] = {
      {"topRule", {8, 8, 241, 9}},          {"cellSizeBox", {24, 32, 81, 21}},
      {"middleRule", {8, 64, 241, 9}},      {"modeBox", {16, 112, 217, 21}},
      {"bottomRule", {8, 144, 241, 9}},     {"cancelButton", {16, 168, 97, 33}},
      {"acceptButton", {144, 168, 97, 33}},
  };
  for (const auto& [name, rect] : places) {
    auto* w = form->findChild<QWidget*>(QString::fromLatin1(name));
    // Stops the test on a missing name, because the next line dereferences the pointer.
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->geometry(), rect) << name;
  }
  EXPECT_EQ(form->cellSizeLabel->text(), QStringLiteral("-Размер ячеек:"));
  EXPECT_EQ(form->cellSizeLabel->pos(), QPoint(120, 32));
  EXPECT_EQ(form->modeLabel->text(), QStringLiteral("Режим работы:"));
  EXPECT_EQ(form->modeLabel->pos(), QPoint(80, 88));
  EXPECT_EQ(form->cancelButton->text(), QStringLiteral("Отменить"));
  EXPECT_EQ(form->acceptButton->text(), QStringLiteral("Принять"));
  QStringList sizes, modes;
  for (int i = 0; i < form->cellSizeBox->count(); ++i) sizes << form->cellSizeBox->itemText(i);
  for (int i = 0; i < form->modeBox->count(); ++i) modes << form->modeBox->itemText(i);
  EXPECT_EQ(sizes, QStringList({"10", "20", "25", "50", "100"}));
  EXPECT_EQ(modes, QStringList({"Ручной режим", "Программный режим"}));
  EXPECT_EQ(form->cellSizeBox->currentText(), QStringLiteral("10"));
  EXPECT_EQ(form->modeBox->currentText(), QStringLiteral("Ручной режим"));
  // The other tests type through setEditText() and lineEdit(), and a combo box that is not
  // editable has no line edit.
  EXPECT_TRUE(form->cellSizeBox->isEditable());
  EXPECT_TRUE(form->modeBox->isEditable());
}

TEST_F(SettingsDialogTest, RefreshShowsWhatTheFileHolds) {
  // Any whitespace separates the two numbers, and the mode number reaches the hook unchanged: 3
  // arrives as 3, though the box shows the same text as for 2. That text is spelled with one "м",
  // unlike the list's own item, so it must be compared as it stands here.
  const std::tuple<const char*, const char*, const char*, std::uint16_t> cases[] = {
      {"20 1", "20", "Ручной режим", 1},
      {"50 2", "50", "Програмный режим", 2},
      {"\r\n25\t\t3\r\n", "25", "Програмный режим", 3},
      {"", "0", "Програмный режим", 0},
  };
  for (const auto& [file, size, mode, m] : cases) {
    SCOPED_TRACE(file);
    open(file);
    EXPECT_EQ(form->cellSizeBox->currentText(), QString::fromUtf8(size));
    EXPECT_EQ(form->modeBox->currentText(), QString::fromUtf8(mode));
    EXPECT_EQ(workingMode, modeNo(m));
  }
}

// A program started outside its working folder has no size.ini: the dialog offers the usual
// values instead of failing, leaves the main window's mode alone, and "Принять" makes the file.
TEST_F(SettingsDialogTest, WithoutASettingsFileItOffersTheUsualValuesAndAcceptMakesTheFile) {
  // 7 is neither the mode offered nor the fixture's starting value, so any call of the hook during
  // the refresh would show. open() is not used, since it would create the file.
  workingMode = modeNo(7);
  form->refreshFromSettings();
  EXPECT_EQ(form->cellSizeBox->currentText(), QStringLiteral("25"));
  EXPECT_EQ(form->modeBox->currentText(), QStringLiteral("Ручной режим"));
  EXPECT_EQ(workingMode, modeNo(7));
  // The reply to the question accept() asks: true goes on to write, false leaves everything as it
  // was.
  dialogs.answers = {true};
  form->accept();
  // The format is the size text, one space and the mode number, with no line end.
  EXPECT_EQ(work.read("size.ini"), "25 1");
  EXPECT_EQ(resets, 1);
}

// A size.ini the program cannot read (garbage, cut off, a folder, a pipe, 2 GB of zeros) is
// told of with its name, and the dialog still offers the usual values, so that "Принять"
// writes a good file in its place. A UTF-8 byte-order mark before the digits is no damage.
TEST_F(SettingsDialogTest, AnyDamagedSettingsFileIsToldOfAndAcceptWritesAGoodOne) {
  enum class Kind { kBytes, kFolder, kFifo, kZeros };
  const std::tuple<const char*, Kind, const char*, const char*> cases[] = {
      {"garbage", Kind::kBytes, "abc 1", "вместо целого числа стоит \"abc\""},
      {"text of another program", Kind::kBytes, "[Settings]\r\nsize=20\r\n", "[Settings]"},
      {"a folder", Kind::kFolder, "", "это папка"},
#ifndef _WIN32
      {"a pipe", Kind::kFifo, "", "канал"},
#endif
      {"zeros", Kind::kZeros, "", ""},
  };
  for (const auto& [what, kind, bytes, cause] : cases) {
    SCOPED_TRACE(what);
    const fs::path ini = work.path() / "size.ini";
    // The previous round leaves a regular file under this name, and neither a folder nor a pipe
    // can be created over it. With nothing there, remove_all simply removes nothing.
    fs::remove_all(ini);
    switch (kind) {
      case Kind::kBytes: work.write("size.ini", bytes); break;
      case Kind::kFolder: fs::create_directory(ini); break;
      case Kind::kFifo:
#ifndef _WIN32
        // Opening a pipe for reading normally waits until a writer appears, so a reader that did
        // not look at the file type first would hang this test rather than fail it.
        ASSERT_EQ(::mkfifo(ini.c_str(), 0644), 0);
#endif
        break;
      case Kind::kZeros:
        work.write("size.ini", "");
        // 2 << 30 is 2147483648, one more than a 32-bit int can hold, hence the wide type on the
        // left of the shift.
        fs::resize_file(ini, std::uintmax_t{2} << 30);  // sparse: no disk is filled
        break;
    }
    // Emptied each round, so that the count of one below belongs to this case alone.
    dialogs.errors.clear();
    // Mode 2 differs from the manual mode the dialog falls back to, so passing the fallback on to
    // the hook would be noticed.
    workingMode = modeNo(2);
    form->refreshFromSettings();
    ASSERT_EQ(dialogs.errors.size(), 1u);
    const std::string message = dialogs.errors[0].toStdString();
    EXPECT_NE(message.find(ini.string()), std::string::npos) << message;
    EXPECT_NE(message.find(cause), std::string::npos) << message;
    EXPECT_EQ(form->cellSizeBox->currentText(), QStringLiteral("25"));
    EXPECT_EQ(form->modeBox->currentText(), QStringLiteral("Ручной режим"));
    EXPECT_EQ(workingMode, modeNo(2));
    dialogs.answers = {true};
    form->accept();
    // Holds for the folder and the pipe too: accept must put a regular file where they stood.
    EXPECT_EQ(work.read("size.ini"), "25 1");
    // Still the single message from the refresh; accept added none of its own.
    EXPECT_TRUE(dialogs.errors.size() == 1u) << dialogs.errors.last().toStdString();
  }
}

TEST_F(SettingsDialogTest, AByteOrderMarkBeforeTheNumbersIsReadAsTheTextItIntroduces) {
  // The literal is split because a hex escape takes every hex digit that follows: joined, "\xBF50"
  // would be read as one escape.
  open(
      "\xEF\xBB\xBF"
      "50 2");
  EXPECT_TRUE(dialogs.errors.isEmpty());
  EXPECT_EQ(form->cellSizeBox->currentText(), QStringLiteral("50"));
  EXPECT_EQ(workingMode, field::WorkingMode::kProgram);
}

TEST_F(SettingsDialogTest, AcceptWritesTheTypedTextResetsTheMainWindowAndHides) {
  // The size is written as typed, so " 7" keeps its blank and gives " 7 1". For the mode, the
  // exact text "Ручной режим" gives 1, while the same words with a small first letter give 2, as
  // do both spellings of the other mode.
  const std::tuple<const char*, const char*, const char*, std::uint16_t> cases[] = {
      {"25", "Программный режим", "25 2", 2}, {"20", "Ручной режим", "20 1", 1},
      {" 7", "Ручной режим", " 7 1", 1},      {"50", "Програмный режим", "50 2", 2},
      {"100", "ручной режим", "100 2", 2},
  };
  for (const auto& [size, mode, bytes, m] : cases) {
    SCOPED_TRACE(size);
    // Starts each row from mode 1 in the file and in workingMode, so the rows that expect 2 prove
    // accept changed both.
    open("10 1");
    const int before = resets;
    form->cellSizeBox->setEditText(QString::fromUtf8(size));
    form->modeBox->setEditText(QString::fromUtf8(mode));
    dialogs.answers = {true};
    form->accept();
    EXPECT_EQ(dialogs.questions.back(), kQuestion);
    EXPECT_EQ(work.read("size.ini"), bytes);
    EXPECT_EQ(resets, before + 1);
    EXPECT_EQ(workingMode, modeNo(m));
    EXPECT_FALSE(form->isVisible());
  }
}

TEST_F(SettingsDialogTest, CancelAndOtmenitChangeNothingAndHide) {
  open("20 1");
  form->cellSizeBox->setEditText("50");
  // Declining the question still hides the dialog, but writes no file and calls no reset.
  dialogs.answers = {false};
  form->accept();
  EXPECT_FALSE(form->isVisible());

  form->show();
  form->cellSizeBox->setEditText("100");
  QTest::mouseClick(form->cancelButton, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(work.read("size.ini"), "20 1");
  EXPECT_EQ(resets, 0);

  // The 100 typed before cancelling must not survive: a refresh brings back the 20 from the file.
  form->refreshFromSettings();
  EXPECT_EQ(form->cellSizeBox->currentText(), QStringLiteral("20"));
}

// The pupil is in "Настройки": every refusal points at the box, never at the menu.
TEST_F(SettingsDialogTest, ACellSizeTheGridCannotUseIsRefusedAndNothingChanges) {
  // Two kinds of refusal: text that is not a whole number, and a number outside 1 to 200. Cut to
  // 16 bits, 65536 would become 0, so a message naming 65536 shows that the full number was
  // judged.
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "Размер ячейки \"abc\" — не целое число"},
      {"", "Размер ячейки \"\" — не целое число"},
      {"2.5", "Размер ячейки \"2.5\" — не целое число"},
      {"0", "Размер ячейки 0 не подходит"},
      {"65536", "Размер ячейки 65536 не подходит"},
      {" -5", "Размер ячейки -5 не подходит: сетку можно нарисовать с ячейками от 1 до 200"},
      {"300", "Размер ячейки 300 не подходит"},
  };
  for (const auto& [size, part] : cases) {
    SCOPED_TRACE(size);
    open("20 1");
    form->cellSizeBox->setEditText(QString::fromUtf8(size));
    // Picks the other mode as well, so that a mode stored before the size is checked would show up
    // in workingMode or in the file.
    form->modeBox->setEditText(QStringLiteral("Программный режим"));
    dialogs.answers = {true};
    try {
      form->accept();
      // Reached only when accept() returns without throwing.
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      const std::string message = testing_support::utf8(e.what());
      EXPECT_NE(message.find(part), std::string::npos) << message;
      EXPECT_NE(message.find("в поле \"-Размер ячеек:\""), std::string::npos) << message;
      EXPECT_EQ(message.find("меню"), std::string::npos) << message;
    }
    EXPECT_EQ(work.read("size.ini"), "20 1");
    EXPECT_EQ(workingMode, field::WorkingMode::kManual) << "the mode in memory stays with the file";
    EXPECT_EQ(resets, 0);
    // The dialog stays open after a refusal, with the typed text at hand to correct, unlike after
    // a declined question.
    EXPECT_TRUE(form->isVisible());
  }
}

TEST_F(SettingsDialogTest, AClickOnAcceptShowsAFailureInTheErrorBox) {
  open("20 1");
  form->cellSizeBox->setEditText("abc");
  dialogs.answers = {true};
  // The click takes the path through the third hook, so the exception becomes one entry in
  // dialogs.errors instead of reaching the test.
  QTest::mouseClick(form->acceptButton, Qt::LeftButton);
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(dialogs.errors[0],
            QStringLiteral("Размер ячейки \"abc\" — не целое число. Введите в поле "
                           "\"-Размер ячеек:\" целое число, например 25."));
  EXPECT_TRUE(form->isVisible());
}

}  // namespace

namespace {

// For the keyboard and a screen reader: each label names its box, also the typing line a
// screen reader lands in, and Return presses the focused button as Space does.
TEST_F(SettingsDialogTest, LabelsNameTheirBoxesAndReturnPressesTheFocusedButton) {
  EXPECT_EQ(form->cellSizeLabel->buddy(), form->cellSizeBox);
  EXPECT_EQ(form->modeLabel->buddy(), form->modeBox);
  // The spoken names drop the hyphen and colon of the visible labels, so they cannot be compared
  // with the label texts.
  EXPECT_EQ(form->cellSizeBox->lineEdit()->accessibleName(), QStringLiteral("Размер ячеек"));
  EXPECT_EQ(form->modeBox->lineEdit()->accessibleName(), QStringLiteral("Режим работы"));
  open("20 2");
  form->cancelButton->setFocus();
  QTest::keyClick(form->cancelButton, Qt::Key_Return);
  EXPECT_TRUE(form->isHidden());
  // Cancelling hid the form, so it is opened again for the second button. The count of 1 below
  // also shows that cancelling caused no reset.
  open("20 2");
  dialogs.answers = {true};
  QTest::keyClick(form->acceptButton, Qt::Key_Return);
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(form->isHidden());
}

}  // namespace
