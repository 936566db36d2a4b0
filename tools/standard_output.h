#pragma once
// zolt-run's standard output, checked: the JSON lines, the help and the version are what a
// script reads, so a write that fails (a full disk, a closed pipe, a device that refuses it)
// must end the run with status 2 and say so on standard error, never pass for success.
#include <string>
#include <string_view>

namespace tools {

// Writes the text; a failure is kept, the first one's cause with it, for finishOutput.
void printOut(std::string_view text);

// Flushes standard output. With every write taken: nothing. Otherwise the message for
// standard error, UTF-8: "стандартный вывод не записан: на диске нет места".
std::string outputFailure();

}  // namespace tools
