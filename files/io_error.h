#pragma once
// Failures of files and numbers: the message is what the error box shows.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace files {

class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A folder, FIFO, device or socket where a file was to be read or written. The message says
// what it is, without the name: the caller names the file.
class NotAFileError : public IoError {
 public:
  using IoError::IoError;
};

// Why a file could not be opened, read or written, for the errno it gave: a Russian clause,
// Windows-1251, to follow the file's name ("такого файла или папки нет"). The caller names
// the file.
std::string openErrorMessage(int errnoValue);

// Why something of this file type (st_mode) is not read or written as a file, Windows-1251:
// "это канал (FIFO), а не файл".
std::string notAFileReason(unsigned fileMode);
std::string notAFileReason(std::filesystem::file_type type);

#ifdef _WIN32
// Why a file could not be opened, read or written, for the code GetLastError gave, in the
// words openErrorMessage uses for the same cause (io_error_windows.cpp).
std::string windowsErrorMessage(unsigned long code);
#endif

// What the error box shows for a failure's message: the message with a full stop appended
// when it does not end with one.
std::string errorBoxText(std::string message);

}  // namespace files
