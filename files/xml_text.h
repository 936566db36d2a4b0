#pragma once
// Text put into the SVG and HTML files the program writes: markup characters become entities,
// and control characters XML does not allow at all become "?", so a title or file name can
// never change what the document says.
#include <string>
#include <string_view>

namespace files {

// UTF-8 in, UTF-8 out.
std::string escapeXmlText(std::string_view utf8);

}  // namespace files
