#pragma once
// zolt-run's --svg and --pdf: the field as an SVG picture and the printed page as a PDF, made
// with no display. Both throw files::IoError (Windows-1251 message) when the file cannot be
// written, and then leave no file cut short.
#include <string>

#include "interp/field_executor.h"

namespace tools {

void saveFieldSvg(interp::HeadlessHost& host, const std::string& path);

// Needs a QGuiApplication for its fonts; the offscreen platform will do.
void saveProgramPdf(interp::HeadlessHost& host, const std::string& path);

}  // namespace tools
