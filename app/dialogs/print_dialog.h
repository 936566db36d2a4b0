#pragma once
// The print dialog behind an interface of its own, so that tests choose "print to file"
// without a modal loop.
class QPrinter;
class QWidget;

namespace app {

class PrintDialog {
 public:
  virtual ~PrintDialog() = default;
  // Lets the user set the printer up: a printer, or a PDF file when printing to a file.
  // False when the user cancels.
  virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The platform's print dialog; "print to file" in it makes a PDF with no printer installed.
class PlatformPrintDialog : public PrintDialog {
 public:
  bool setUpPrinter(QWidget* parent, QPrinter& printer) override;
};

}  // namespace app
