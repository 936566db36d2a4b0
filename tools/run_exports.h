#pragma once
// zolt-run's --png, --svg and --pdf: the field as a PNG or an SVG picture and the printed page
// as a PDF, made with no display. Each throws files::IoError (Windows-1251 message naming the
// file and why) when the file cannot be written, and then leaves no file cut short.
#include <string>

#include "interp/field_executor.h"

namespace tools {

// The field's bitmap, with the marker painted on a copy when asked.
void saveFieldPng(interp::HeadlessHost& host, const std::string& path, bool withMarker);

void saveFieldSvg(interp::HeadlessHost& host, const std::string& path);

// The printout, headed with projectPath's file name (UTF-8). Needs a QGuiApplication for its
// fonts; the offscreen platform will do.
void saveProgramPdf(interp::HeadlessHost& host, const std::string& path,
                    const std::string& projectPath);

}  // namespace tools
