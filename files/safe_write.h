#pragma once
// Every file the program writes goes through here: the bytes land in a temporary file beside
// the target, which replaces the target only once all of them are written, so a failed save
// leaves the old file whole. The save behaves otherwise as creating or truncating the file
// would: links are followed, a file that may not be written is refused, and the replaced file
// keeps its mode, its extended attributes and ACL and, where the process may set it, its
// owner. A file with hard links, or whose attributes cannot all be given to a new file, is
// written in place, so that every name keeps showing it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace files {

// Throws IoError naming the file and the reason; the old file, if any, is then untouched.
// Where the folder takes no new file but the file itself may be written (and for hard links
// and attributes, above), the bytes are written into the file in place; if that write fails, the
// old bytes are put back, and the message says when even that failed.
void writeFileSafely(const std::filesystem::path& path, std::string_view bytes);

// The same save for bytes that come in pieces, a page of hundreds of megabytes among them:
// write() as often as needed, then commit(), with the same promises. The file is opened (and
// a file that may not be written refused) when the writer is made; the bytes go into the
// temporary as they come. Where the file must be written in place, they wait in memory, or past
// what a restore keeps, in a spool of the system's temporary folder, until commit(). A writer
// dropped without commit() leaves the old file as it was and nothing of its own behind.
// Every failure throws IoError naming the file.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(const std::filesystem::path& path);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  void write(std::string_view bytes);
  void commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Throws the IoError writeFileSafely would throw before it writes anything, for a file that
// is there and may not be written (read-only, no right, not a regular file); nothing happens
// to the file. A missing file passes: the save would create it.
void requireWritable(const std::filesystem::path& path);

}  // namespace files
