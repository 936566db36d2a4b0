#include "files/windows_names.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string_view>

#include "lang/cp1251.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// The limit the long form lifts a whole path to, and on Windows the old one, the terminating
// null included.
constexpr std::size_t kLongPathLimit = 32767;
#ifdef _WIN32
constexpr std::size_t kOldPathLimit = 260;
#endif

constexpr std::array<std::u16string_view, 4> kDevices = {u"CON", u"PRN", u"AUX", u"NUL"};
constexpr std::array<std::u16string_view, 2> kNumberedDevices = {u"COM", u"LPT"};

std::u16string upper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

// CON, con.txt, "NUL .zlt", COM1 and LPT9 (and the superscript digits Windows counts too).
bool isDeviceName(std::u16string_view part) {
  std::u16string base = upper(part.substr(0, part.find(u'.')));
  while (!base.empty() && base.back() == u' ') base.pop_back();
  if (std::find(kDevices.begin(), kDevices.end(), base) != kDevices.end()) return true;
  if (base.size() != 4) return false;
  const std::u16string_view prefix = std::u16string_view(base).substr(0, 3);
  if (std::find(kNumberedDevices.begin(), kNumberedDevices.end(), prefix) ==
      kNumberedDevices.end()) {
    return false;
  }
  const char16_t digit = base[3];
  return (digit >= u'1' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' ||
         digit == u'\u00B3';
}

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

std::optional<std::string> problem(const char* utf8) { return lang::utf8ToCp1251(utf8); }

}  // namespace

std::optional<std::string> windowsNameProblem(const fs::path& path) {
  std::u16string text;
  try {
    text = path.u16string();
  } catch (const fs::filesystem_error&) {
    return std::nullopt;  // bytes that are no UTF-8 name: Linux's, never Windows'
  }
  if (text.starts_with(u"\\\\.\\") || text.starts_with(u"//./") || text.starts_with(u"\\\\?\\")) {
    return problem("это имя устройства Windows, а не файла");
  }
  // "C:" at the start names the drive; any other colon an alternate data stream.
  std::size_t from = 0;
  if (text.size() >= 2 && text[1] == u':' && std::iswalpha(static_cast<wint_t>(text[0]))) from = 2;
  std::size_t start = from;
  for (std::size_t i = from; i <= text.size(); ++i) {
    if (i < text.size() && !isSeparator(text[i])) {
      const char16_t c = text[i];
      if (c == u':') return problem("в имени файла не может быть двоеточия \":\"");
      if (c < 0x20 || c == u'<' || c == u'>' || c == u'"' || c == u'|' || c == u'?' || c == u'*') {
        return problem("в имени файла не может быть знаков < > \" | ? * и управляющих знаков");
      }
      continue;
    }
    const std::u16string_view part = std::u16string_view(text).substr(start, i - start);
    start = i + 1;
    if (part.empty() || part == u"." || part == u"..") continue;
    if (isDeviceName(part)) {
      return problem(
          "это имя зарезервировано Windows для устройства (CON, NUL, COM1 и другие), "
          "выберите другое имя");
    }
    if (part.back() == u'.' || part.back() == u' ') {
      return problem("имя файла или папки не может кончаться точкой или пробелом");
    }
  }
  if (text.size() >= kLongPathLimit) return problem("путь к файлу слишком длинный");
  return std::nullopt;
}

#ifdef _WIN32
std::wstring longPathForm(const fs::path& path) {
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  if (ec) full = path;
  std::wstring text = full.make_preferred().wstring();
  if (text.size() < kOldPathLimit || text.starts_with(L"\\\\?\\")) return text;
  // The prefix turns off the parsing that would remove "." and "..", so they go first.
  text = full.lexically_normal().wstring();
  if (text.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + text.substr(2);
  return L"\\\\?\\" + text;
}
#endif

}  // namespace files
