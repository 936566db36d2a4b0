#pragma once
// Every file the program reads is opened here. A device, FIFO or folder is refused before it
// is opened, the open never blocks, so a FIFO cannot hold the window, and the file's type is
// checked again on the opened descriptor, so nothing swapped in after a check is read: only
// regular files are read, and never more than the caller asks.
#include <cstdint>
#include <filesystem>
#include <string>

namespace files {

class InputFile {
 public:
  // Throws IoError with the run time's open message, or NotAFileError.
  explicit InputFile(const std::filesystem::path& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The size the file had when it was opened.
  std::uint64_t size() const { return size_; }

  // Appends the next bytes to into, at most maxBytes of them, fewer only at the end of the
  // file; returns how many. Throws IoError when the read fails.
  std::size_t readMore(std::string& into, std::size_t maxBytes);

 private:
#ifdef _WIN32
  void* handle_ = nullptr;  // a HANDLE, opened by CreateFileW (input_file_windows.cpp)
#else
  int fd_ = -1;
#endif
  std::uint64_t size_ = 0;
};

}  // namespace files
