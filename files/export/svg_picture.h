#pragma once
// The field as an SVG document that a vector program can open and change: the frame, every grid
// line and every drawn segment is an element of its own, in field coordinates, grouped as
// "frame", "grid" and "drawing".
//
// Written by hand rather than through Qt's SVG generator: that one turns every line into a
// polyline inside a group of its own, with a transform, which a vector program shows as a
// pile of nested groups; here each segment is one <line> whose numbers are the field's.
#include <string>
#include <string_view>

#include "files/export/field_lines.h"

namespace files {

// UTF-8; title (UTF-8) becomes the document's title.
std::string svgDocument(const FieldLines& picture, std::string_view title);

}  // namespace files
