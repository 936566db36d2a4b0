/*
 * Escapes in one pass over the input, so the "&" of an entity just added is not escaped again.
 */
#include "files/xml_text.h"

namespace files {

std::string escapeXmlText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // become "?".
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          out += '?';
        } else {
          out += c;
        }
    }
  }
  return out;
}

}  // namespace files
