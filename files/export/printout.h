#pragma once
// The printed project: its title, the drawing as lines scaled to the page's width, and the
// program text with the entry numbers the pupil sees, continued on further pages when it is
// long. The same painting serves a printer and a PDF file.
#include <QPageLayout>
#include <filesystem>
#include <string>
#include <vector>

#include "field/program_text.h"
#include "field/world.h"
#include "files/export/field_lines.h"

class QPagedPaintDevice;

namespace files {

struct Printout {
  std::string title;  // Windows-1251
  FieldLines picture;
  std::vector<std::string> lines;  // the editor's lines, Windows-1251
};

Printout printoutOf(const std::string& title, const field::World& world,
                    const field::ProgramText& text);

// A4 portrait with 15 mm margins: what zolt-run prints on and the print dialog starts from.
QPageLayout standardPageLayout();

// Paints the printout page after page and returns the number of pages. Throws IoError when
// the device cannot be painted on or refuses a new page.
int printOut(QPagedPaintDevice& device, const Printout& printout);

// The printout as a PDF document on the given pages.
std::string pdfBytes(const Printout& printout, const QPageLayout& layout);

// Through the safe write; throws IoError, and a failed write leaves no file cut short.
void savePdf(const std::filesystem::path& fileName, const Printout& printout,
             const QPageLayout& layout);

}  // namespace files
