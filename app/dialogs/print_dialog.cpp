#include "app/dialogs/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace app {

bool PlatformPrintDialog::setUpPrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  // The printout is always laid out whole, so the dialog offers no choice of pages it would
  // then ignore.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace app
