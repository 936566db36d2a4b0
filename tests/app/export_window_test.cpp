// "Сохранить рисунок…" and "Печать…" in the window, their file and print dialogs answered from
// a script.
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QImage>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <optional>

#include "app/dialogs/print_dialog.h"
#include "app/fieldview/field_view.h"
#include "app/window/main_window.h"
#include "export/export_support.h"
#include "files/export/field_lines.h"
#include "files/export/svg_picture.h"
#include "files/task_places.h"
#include "main_window_fixture.h"
#include "support/cp.h"
#include "support/window_controls.h"

namespace {

// Prints to the given PDF file, or cancels when there is none.
struct FakePrintDialog : app::PrintDialog {
  // Empty is the scripted cancel, and it is the state a new fixture starts in. Set a path before
  // triggering the print action.
  std::optional<QString> pdfFile;
  // Counts cancelled calls too, so a test can tell a dialog that was refused from one that never
  // opened.
  int shown = 0;
  // Points the printer at a PDF file, so what the program prints can be read back page by page.
  bool setUpPrinter(QWidget*, QPrinter& printer) override {
    ++shown;
    if (!pdfFile) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*pdfFile);
    return true;
  }
};

// The base fixture is built first, so the form already exists when the constructor body hands it
// the print dialog and starts giving commands.
struct ExportWindow : testing_support::MainWindow {
  FakePrintDialog printDialog;

  // Manual mode, two steps to the right and one up: the marker stands on the field.
  explicit ExportWindow(bool shown = false) : MainWindow("25 1", shown) {
    form->printDialog = &printDialog;
    form->step();
    form->step();
    form->turn();
    form->step();
  }

  // Takes the action's object name, not its caption. The name must exist: findChild gives null for
  // an unknown one, and the result is used at once.
  void trigger(const char* action) {
    form->menuBar()->findChild<QAction*>(QString::fromLatin1(action))->trigger();
  }
  // Only builds the path inside the test's folder; the file need not exist. Going through UTF-8
  // keeps Cyrillic names intact.
  QString file(const char* name) const {
    return QString::fromStdString(testing_support::utf8Of(dir.path() / name));
  }
  bool exists(const char* name) const { return std::filesystem::exists(dir.path() / name); }
};

TEST(SavePicture, ProposesTheTitleOffersBothFormatsAndSavesTheBitmapWithoutTheMarker) {
  ExportWindow w;
  // Without a marker on the field the comparison below would hold even if saving did draw it.
  ASSERT_TRUE(ui::markerOverlay(*w.form)->polygon().has_value());
  w.dialogs.saveChoice = w.file("f.png");
  w.trigger("savePictureAction");
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join(' ').toStdString();
  ASSERT_EQ(w.dialogs.proposedNames, QStringList{"Новый проект.png"});
  EXPECT_TRUE(w.dialogs.filters[0].contains("*.png"));
  EXPECT_TRUE(w.dialogs.filters[0].contains("*.svg"));
  const QImage saved(w.file("f.png"));
  // A loaded PNG may come back in another pixel format, and QImage's comparison takes the format
  // into account, so it is converted first.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), w.form->world().canvas().image());
}

TEST(SavePicture, TheExtensionChoosesTheFormatAndANameWithoutOneBecomesAPng) {
  ExportWindow w;
  w.form->setTitle("Ugol");
  // The capitals are deliberate: the extension must select SVG whatever its case, and the name is
  // kept as typed.
  w.dialogs.saveChoice = w.file("f.SVG");
  w.trigger("savePictureAction");
  EXPECT_EQ(w.dir.read("f.SVG"), files::svgDocument(files::fieldLines(w.form->world()), "Ugol"));
  w.dialogs.saveChoice = w.file("plain");
  w.trigger("savePictureAction");
  EXPECT_EQ(w.dialogs.proposedNames.back(), QStringLiteral("Ugol.png"));
  EXPECT_FALSE(w.exists("plain"));
  EXPECT_EQ(QImage(w.file("plain.png")).convertToFormat(QImage::Format_RGB32),
            w.form->world().canvas().image());
  EXPECT_TRUE(w.dialogs.errors.isEmpty());
}

// As for "Сохранить": no title proposes a file in another folder, or a hidden one.
TEST(SavePicture, TheProposedNameIsTheTitleAsABareFileName) {
  ExportWindow w;
  // Cancelling every time is enough here, as the proposed name is recorded before the answer
  // matters.
  w.dialogs.saveChoice = std::nullopt;
  for (const char* title : {"a/b:c", "", "  "}) {
    w.form->setTitle(title);
    w.trigger("savePictureAction");
  }
  // The slash and the colon each become an underscore, while an empty title and one of blanks both
  // fall back to "Рисунок".
  EXPECT_EQ(w.dialogs.proposedNames, (QStringList{"a_b_c.png", "Рисунок.png", "Рисунок.png"}));
}

TEST(SavePicture, AnotherExtensionIsRefusedWithAMessage) {
  ExportWindow w;
  w.dialogs.saveChoice = w.file("f.jpg");
  w.trigger("savePictureAction");
  ASSERT_EQ(w.dialogs.errors.size(), 1);
  EXPECT_TRUE(w.dialogs.errors[0].contains(".png"));
  EXPECT_TRUE(w.dialogs.errors[0].contains(".svg"));
  EXPECT_FALSE(w.exists("f.jpg"));
}

TEST(SavePicture, AnExistingFileIsReplacedOnlyAfterOk) {
  ExportWindow w;
  w.dir.write("f.png", "old");
  w.dialogs.saveChoice = w.file("f.png");
  // One scripted answer per question: the refusal must leave the old bytes as they were.
  w.dialogs.answers = {false};
  w.trigger("savePictureAction");
  ASSERT_EQ(w.dialogs.questions.size(), 1);
  EXPECT_TRUE(w.dialogs.questions[0].contains("f.png"));
  EXPECT_EQ(w.dir.read("f.png"), "old");
  w.dialogs.answers = {true};
  w.trigger("savePictureAction");
  // The old text is no image and would load as a null one of size 0 by 0, so the full size proves
  // that the file was replaced.
  EXPECT_EQ(QImage(w.file("f.png")).size(), QSize(500, 400));
}

TEST(SavePicture, CancelWritesNothingAndAFailedWriteIsReported) {
  ExportWindow w;
  w.dialogs.saveChoice = std::nullopt;
  w.trigger("savePictureAction");
  EXPECT_TRUE(w.dialogs.errors.isEmpty());
  // The folder "missing" is never created, so the file cannot be opened for writing.
  w.dialogs.saveChoice = w.file("missing/f.png");
  w.trigger("savePictureAction");
  ASSERT_EQ(w.dialogs.errors.size(), 1);
  EXPECT_TRUE(w.dialogs.errors[0].contains("missing/f.png")) << w.dialogs.errors[0].toStdString();
  // Counts the folder's entries: neither the cancel nor the failed write may leave a file or a new
  // folder behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(w.dir.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "only size.ini";
}

TEST(Print, PrintToFileMakesAPdfOfTheTitleTheDrawingAndTheNumberedProgram) {
  ExportWindow w;
  w.form->setTitle("Ugol");
  w.printDialog.pdfFile = w.file("p.pdf");
  w.trigger("printAction");
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join(' ').toStdString();
  ASSERT_EQ(testing_support::pdfPageCount(w.file("p.pdf")), 1);
  const auto pages = testing_support::pdfPageTexts(w.file("p.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  QStringList normalized;
  // Collapses the gap between a line's number and its text, so the layout's spacing does not
  // matter.
  for (const QString& line : pages[0]) normalized << line.simplified();
  const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  EXPECT_EQ(normalized, (QStringList{date, "Ugol", "1 программа 123", "2 начало", "3 шаг", "4 шаг",
                                     "5 поворот", "6 шаг", "7 конец", "стр. 1 из 1"}));
}

// The page a teacher files: the project's file (the pupil's name), the date, the chosen task
// with its text and the last check's verdict on every page, and each page numbered. An edit
// after the check takes the verdict off: it judged another program.
TEST(Print, PrintToFileHeadsEveryPageWithTheFileTheTaskTheVerdictAndTheDate) {
  ExportWindow w;
  w.dir.write("Задачи/Zadacha5.zl", testing_support::cp("Две клетки вправо\r\n"));
  // The reference draws two segments to the right. The fixture's program draws the same two and
  // one more after the turn, hence 0 missing and 1 extra in the verdict.
  w.dir.write(files::referenceFileOf(5),
              files::referenceBytesOf("25 1 4\r\n" +
                                      testing_support::cp("программа 123\r\nначало\r\nшаг\r\n"
                                                          "шаг\r\nконец\r\n")));
  w.form->loadTask(5);
  // Saving gives the project the file name that the page heading shows.
  w.dialogs.saveChoice = w.file("Петров Ваня.zlt");
  w.form->saveAs();
  w.form->checkTask();
  // Brings the run begun by the check to its end at once, so the verdict is there on the next
  // line.
  w.form->finishRunNow();
  ASSERT_EQ(w.dialogs.information.size(), 1);
  // Thirty more lines make a second page.
  QPlainTextEdit* editor = ui::programEditor(*w.form);
  // Turns draw nothing, so the text grows while the verdict stays at 0 missing and 1 extra. The
  // edit drops the first verdict, so the check is repeated.
  for (int i = 0; i < 30; ++i) editor->appendPlainText(QStringLiteral("поворот"));
  w.form->checkTask();
  w.form->finishRunNow();
  w.printDialog.pdfFile = w.file("p.pdf");
  w.trigger("printAction");
  EXPECT_TRUE(w.dialogs.errors.isEmpty()) << w.dialogs.errors.join(' ').toStdString();
  const auto pages = testing_support::pdfPageTexts(w.file("p.pdf"));
  ASSERT_EQ(pages.size(), 2u);
  const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
  for (int p = 0; p < 2; ++p) {
    // Three heading rows and the page number at the bottom are the least a page can hold.
    ASSERT_GE(pages[p].size(), 4);
    EXPECT_EQ(pages[p][0].simplified(), QStringLiteral("Файл: Петров Ваня.zlt ") + date);
    EXPECT_EQ(pages[p][1], QStringLiteral("Задача №5. Две клетки вправо"));
    EXPECT_EQ(
        pages[p][2],
        QStringLiteral("Проверка: задача не решена: не хватает отрезков 0, лишних отрезков 1."));
    EXPECT_EQ(pages[p].back(), QStringLiteral("стр. %1 из 2").arg(p + 1));
  }
  EXPECT_EQ(pages[0][3], QStringLiteral("123")) << "the check's run names the program";

  // Edits without checking again. The second print replaces the same PDF, and with the verdict row
  // gone the title moves up from row 3 to row 2.
  editor->appendPlainText(QStringLiteral("шаг"));
  w.trigger("printAction");
  const auto edited = testing_support::pdfPageTexts(w.file("p.pdf"));
  ASSERT_FALSE(edited.empty());
  ASSERT_GE(edited[0].size(), 3);
  EXPECT_EQ(edited[0][1], QStringLiteral("Задача №5. Две клетки вправо"));
  EXPECT_EQ(edited[0][2], QStringLiteral("123"));
}

TEST(Print, CancelPrintsNothingAndAFailedPdfIsReported) {
  ExportWindow w;
  // No file is set yet, so the dialog counts the call and cancels.
  w.trigger("printAction");
  EXPECT_EQ(w.printDialog.shown, 1);
  EXPECT_TRUE(w.dialogs.errors.isEmpty());
  w.printDialog.pdfFile = w.file("missing/p.pdf");
  w.trigger("printAction");
  ASSERT_EQ(w.dialogs.errors.size(), 1);
  EXPECT_TRUE(w.dialogs.errors[0].contains("missing/p.pdf")) << w.dialogs.errors[0].toStdString();
}

TEST(Print, CtrlPAndCtrlEActFromTheEditor) {
  // The window is shown because the keys are sent to the focused editor and must reach the menu's
  // shortcuts from there.
  ExportWindow w(true);
  ui::programEditor(*w.form)->setFocus();
  QTest::keyClick(ui::programEditor(*w.form), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(w.printDialog.shown, 1);
  QTest::keyClick(ui::programEditor(*w.form), Qt::Key_E, Qt::ControlModifier);
  // A recorded proposal is proof enough that the save dialog was reached.
  EXPECT_EQ(w.dialogs.proposedNames.size(), 1);
}

}  // namespace
