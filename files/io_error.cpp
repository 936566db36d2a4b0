#include "files/io_error.h"

#include <sys/stat.h>

#include <cerrno>

#include "lang/cp1251.h"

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

std::string notAFileReason(unsigned fileMode) {
  const char* what = "это не обычный файл";
  if (S_ISDIR(fileMode)) what = "это папка, а не файл";
  if (S_ISFIFO(fileMode)) what = "это канал (FIFO), а не файл";
  if (S_ISCHR(fileMode) || S_ISBLK(fileMode)) what = "это устройство, а не файл";
  if (S_ISSOCK(fileMode)) what = "это сокет, а не файл";
  return lang::utf8ToCp1251(what);
}

std::string errorBoxText(std::string message) {
  if (message.empty() || message.back() != '.') message += '.';
  return message;
}

}  // namespace files
