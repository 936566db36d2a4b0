#include "files/io_error.h"

#include <cerrno>

namespace files {

std::string openErrorMessage(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
    case ENOTDIR: return "File not found";
    case EACCES:
    case EPERM:
    case EISDIR: return "File access denied";
    default: return "I/O error " + std::to_string(errnoValue);
  }
}

std::string errorBoxText(std::string message) {
  if (message.empty() || message.back() != '.') message += '.';
  return message;
}

}  // namespace files
