#include "files/export/svg_picture.h"

#include "files/xml_text.h"

namespace files {
namespace {

std::string number(int v) { return std::to_string(v); }

std::string lineElement(const QLine& line) {
  return "<line x1=\"" + number(line.x1()) + "\" y1=\"" + number(line.y1()) + "\" x2=\"" +
         number(line.x2()) + "\" y2=\"" + number(line.y2()) + "\"/>\n";
}

}  // namespace

// The bitmap's colours by name, as vector programs show them.
static_assert(field::kInk == 0xFF000000 && field::kPaper == 0xFFFFFFFF,
              "the document names the field's ink \"black\" and its paper \"white\"");

// The same geometry as paintFieldLines: lines through the pixels' centres (the group's
// half-unit shift), dashes starting half a unit early, square ends on the segments so that
// they meet without notches at corners.
std::string svgDocument(const FieldLines& picture, std::string_view title) {
  const std::string w = number(picture.width);
  const std::string h = number(picture.height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" +
         h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  svg += "<title>" + escapeXmlText(title) + "</title>\n";
  svg += "<rect id=\"background\" x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h +
         "\" fill=\"white\"/>\n";
  svg += "<g transform=\"translate(0.5 0.5)\" fill=\"none\" stroke=\"black\">\n";
  if (picture.framed) {
    svg += "<rect id=\"frame\" x=\"0\" y=\"0\" width=\"" + number(picture.width - 1) +
           "\" height=\"" + number(picture.height - 1) + "\" stroke-width=\"" +
           number(field::kGridPenWidth) + "\"/>\n";
    svg += "<g id=\"grid\" stroke-width=\"" + number(field::kGridPenWidth) +
           "\" stroke-dasharray=\"" + number(field::kDotRun) + " " + number(field::kDotRun) +
           "\" stroke-dashoffset=\"0.5\">\n";
    for (const QLine& line : picture.gridLines) svg += lineElement(line);
    svg += "</g>\n";
  }
  svg += "<g id=\"drawing\" stroke-width=\"" + number(field::kStepPenWidth) +
         "\" stroke-linecap=\"square\">\n";
  for (const QLine& line : picture.segments) svg += lineElement(line);
  svg += "</g>\n</g>\n</svg>\n";
  return svg;
}

}  // namespace files
