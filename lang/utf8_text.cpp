#include "lang/utf8_text.h"

#include "lang/cp1251.h"

namespace lang {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// No character: what decodeStrict gives for a malformed sequence.
constexpr char32_t kMalformed = 0x110000;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character at data[i] in strict UTF-8; advances i past it. kMalformed for anything but
// a shortest-form scalar value, and then i past the first byte only.
char32_t decodeStrict(std::string_view data, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(data[i]);
  ++i;
  if (b0 < 0x80) return b0;
  std::size_t extra = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
    least = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
    least = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
    least = 0x10000;
  } else {
    return kMalformed;
  }
  if (data.size() - i < extra) return kMalformed;
  for (std::size_t k = 0; k < extra; ++k) {
    const auto b = static_cast<unsigned char>(data[i + k]);
    if (!isContinuation(b)) return kMalformed;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kMalformed;
  i += extra;
  return cp;
}

}  // namespace

bool isWellFormedUtf8(std::string_view data) {
  for (std::size_t i = 0; i < data.size();) {
    if (decodeStrict(data, i) == kMalformed) return false;
  }
  return true;
}

bool isPlainUtf8(std::string_view data) {
  if (data.starts_with(kByteOrderMark)) return true;
  bool russian = false;
  for (std::size_t i = 0; i < data.size();) {
    const char32_t cp = decodeStrict(data, i);
    if (cp == kMalformed || (cp >= 0x80 && cp <= 0x9F)) return false;
    if ((cp >= 0x410 && cp <= 0x44F) || cp == 0x401 || cp == 0x451) russian = true;
  }
  return russian;
}

Cp1251Conversion utf8ToCp1251Exactly(std::string_view utf8) {
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  Cp1251Conversion out;
  out.text.reserve(utf8.size());
  std::size_t line = 1;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = decodeStrict(utf8, i);
    const std::optional<char> byte = cp == kMalformed ? std::nullopt : cp1251ByteOf(cp);
    if (!byte) {
      out.malformed = cp == kMalformed;
      out.missing = out.malformed ? 0xFFFD : cp;
      out.line = line;
      return out;
    }
    out.text += *byte;
    // A line ends at CR LF, CR or LF, as the project's lines do.
    if (cp == '\r' ||
        (cp == '\n' && (out.text.size() < 2 || out.text[out.text.size() - 2] != '\r'))) {
      ++line;
    }
  }
  return out;
}

}  // namespace lang
