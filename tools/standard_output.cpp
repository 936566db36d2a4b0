#include "tools/standard_output.h"

#include <cerrno>
#include <cstdio>

#include "files/io_error.h"
#include "lang/cp1251.h"

namespace tools {
namespace {

// The cause of the first write that failed; 0 while every write went through.
int firstFailure = 0;

void noteFailure() {
  if (firstFailure == 0) firstFailure = errno != 0 ? errno : EIO;
}

}  // namespace

void printOut(std::string_view text) {
  if (text.empty()) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) noteFailure();
}

std::string outputFailure() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) noteFailure();
  if (firstFailure == 0) return {};
  return "стандартный вывод не записан: " +
         lang::cp1251ToUtf8(files::openErrorMessage(firstFailure));
}

}  // namespace tools
