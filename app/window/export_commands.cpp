#include "app/window/export_commands.h"

#include <QPrinter>
#include <filesystem>

#include "app/dialogs/dialogs.h"
#include "app/dialogs/print_dialog.h"
#include "files/export/picture_file.h"
#include "files/export/printout.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/qt_text.h"

namespace app {
namespace {

std::filesystem::path pathOf(const QString& chosen) { return files::toPath(chosen); }

// Made from the title as "Сохранить" makes a project's name, so that no title proposes a
// file in another folder; a title with nothing in it would propose a hidden file ".png".
QString proposedBaseName(const std::string& title) {
  const QString name = files::toQString(files::bareFileNameOfTitle(title)).trimmed();
  return name.isEmpty() ? QStringLiteral("Рисунок") : name;
}

// The format follows the extension; a name typed without one becomes a PNG.
std::filesystem::path withPictureExtension(std::filesystem::path path) {
  if (!path.has_extension()) path += ".png";
  return path;
}

}  // namespace

ExportCommands::ExportCommands(QWidget& window, Dialogs& dialogs, const field::World& world,
                               const field::ProgramText& text)
    : window_(window), dialogs_(dialogs), world_(world), text_(text) {}

void ExportCommands::savePicture(const std::string& title) {
  const auto chosen =
      dialogs_.chooseSaveFile(&window_, proposedBaseName(title) + QStringLiteral(".png"),
                              QStringLiteral("Рисунок PNG (*.png);;Рисунок SVG (*.svg)"));
  if (!chosen) return;
  const std::filesystem::path path = withPictureExtension(pathOf(*chosen));
  const auto format = files::pictureFormatOf(path);
  if (!format) {
    throw files::IoError(files::toCoreText(
        QStringLiteral("Рисунок сохраняется в формате PNG или SVG: имя файла должно "
                       "кончаться на .png или .svg")));
  }
  // The file dialog does not ask before replacing a file, and a name typed without its
  // extension may name a file the dialog never saw.
  if (std::filesystem::exists(path) &&
      !dialogs_.askOkCancel(&window_, QStringLiteral("Файл \"%1\" уже есть. Заменить его?")
                                          .arg(files::qtFileName(path.filename())))) {
    return;
  }
  files::saveFieldPicture(path, *format, world_, title);
}

void ExportCommands::print(const std::string& title, const PageHead& head, PrintDialog* dialog) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(files::standardPageLayout());
  printer.setDocName(proposedBaseName(title));
  static PlatformPrintDialog platformDialog;
  PrintDialog& chosen = dialog != nullptr ? *dialog : platformDialog;
  if (!chosen.setUpPrinter(&window_, printer)) return;
  files::Printout printout = files::printoutOf(title, world_, text_);
  printout.fileName = head.fileName;
  printout.task = head.task;
  printout.taskText = head.taskText;
  printout.verdict = head.verdict;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    // A PDF is a file like any other the program writes: through the safe write, so a
    // failure leaves nothing cut short.
    files::savePdf(pathOf(printer.outputFileName()), printout, printer.pageLayout());
  } else {
    files::printOut(printer, printout);
  }
}

}  // namespace app
