/*
 * Gives a path as bytes in the ANSI code page, trying the full name first and the volume's short
 * name second. Both go through the same lossless conversion, so a name that would lose a character
 * comes back as nothing.
 */
#include <windows.h>

#include <vector>

#include "check/library_path.h"

namespace check {
namespace {

// The name in the ANSI code page, only where every character has its own form there.
std::optional<std::string> ansiOf(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  BOOL lossy = FALSE;
  // The first call only measures. Best-fit lookalikes are switched off, as a replaced letter would
  // name another file.
  const int size =
      ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(),
                            static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
  if (size <= 0 || lossy) return std::nullopt;
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()),
                        narrow.data(), size, nullptr, &lossy);
  if (lossy) return std::nullopt;
  return narrow;
}

}  // namespace

std::optional<std::string> narrowPathOf(const std::filesystem::path& path) {
  const std::wstring wide = std::filesystem::absolute(path).wstring();
  if (std::optional<std::string> narrow = ansiOf(wide)) return narrow;
  const DWORD size = ::GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::vector<wchar_t> shortName(size);
  const DWORD got = ::GetShortPathNameW(wide.c_str(), shortName.data(), size);
  // On success the count leaves out the terminating zero, so it is below size; a larger one means
  // the name grew between the calls.
  if (got == 0 || got >= size) return std::nullopt;
  return ansiOf(std::wstring(shortName.data(), got));
}

}  // namespace check
