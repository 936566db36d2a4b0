#pragma once
// Files that only make sense together (a task file, its picture and its reference) are
// replaced as one: a failure, or a kill at any moment, leaves the whole old group or the whole
// new one. Every new file, and a copy of every old one, is first written beside its target; a
// journal that names them all is then written in one piece, and only then are the targets
// replaced. A journal found later (recoverFilesWrittenAsOne, called at the next start or before
// the next save) means every new file is there to finish the switch with; without one, the
// copies are leftovers of a save that never began to switch, and go.
// The files may lie in several folders on several file systems: nothing depends on a rename
// across them. Every file goes through writeFileSafely, so a read-only file is refused and a
// replaced file keeps its mode, ACL and hard links.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace files {

struct FileBytes {
  std::filesystem::path path;
  std::string bytes;
};

struct FilesAsOne {
  std::vector<FileBytes> writes;
  std::vector<std::filesystem::path> removals;  // files of the old group the new one drops
};

// Called with 0, 1, 2… between the steps of a save, for tests that stop the process there.
using CutPoint = std::function<void(int step)>;

// Writes group as one, with its journal at journal (in a folder the group's writer may write,
// never one of the group's own files). A journal already there is recovered first. Throws
// IoError naming the file when the group cannot be written; the old group is then whole, and
// nothing of the save is left but what even putting back could not mend (said in the message).
void writeFilesAsOne(const std::filesystem::path& journal, const FilesAsOne& group,
                     const CutPoint& cut = {});

// Finishes the save journal tells of, or, when a file of it can no longer be written, puts
// the old group back; then removes the journal and the copies. Nothing when there is no
// journal. Throws IoError naming the file when the journal cannot be read or the group
// cannot be made whole either way; the journal then stays for the next attempt.
void recoverFilesWrittenAsOne(const std::filesystem::path& journal);

// Removes, directly in folder, the copies writeFilesAsOne leaves beside its targets (".NAME"
// with ".zolt-new" or ".zolt-old" after it) that none of journals names: leftovers of a save
// killed before its journal was written. Call it only where no save is running (under the lock
// of the files' owner). Returns how many went.
std::size_t removeUnjournalledCopies(const std::filesystem::path& folder,
                                     const std::vector<std::filesystem::path>& journals);

}  // namespace files
