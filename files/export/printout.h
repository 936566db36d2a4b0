#pragma once
// The printed project: its title, the drawing as lines scaled to the page's width, and the
// program text with the entry numbers the pupil sees, continued on further pages when it is
// long. Every page is headed with what a teacher files it by (the file, the date, the task and
// the verdict) and ends with its number, so a loose page still says whose it is. The same
// painting serves a printer and a PDF file.
#include <QPageLayout>
#include <cstdint>
#include <filesystem>
#include <optional>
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
  // The head of every page, Windows-1251. An empty file name or verdict is left out.
  std::string fileName;  // the project's file, which names the pupil in a class
  std::string date;      // as it is printed, "03.01.2027"
  std::optional<std::uint16_t> task;
  std::string taskText;
  std::string verdict;  // what "Проверить" said of this drawing
};

// The title, the drawing and the program, dated today; nothing else on the head.
Printout printoutOf(const std::string& title, const field::World& world,
                    const field::ProgramText& text);

// Today as the head prints it: "03.01.2027".
std::string printedDate();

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
