#pragma once
// The pupil's working folder, made and mended from the installed data at every start, on every
// platform: size.ini and the task library copied in, a file never replaced once the teacher or
// the pupil has changed it. A copy a full disk or a killed start left short (its bytes the
// first bytes of the installed copy) or missing is completed from the installed copy; a
// changed file (any other bytes) stays as it is. Every copy goes through the safe writer, so a
// start that fails leaves no file cut short behind, and the next start completes it.
// References are never copied: the copies an older version left in "Задачи" go when they are
// the installed ones, and any other is told (the pupils could open it).
#include <filesystem>
#include <string>
#include <vector>

namespace files {

// What the start did not manage, one Windows-1251 sentence each, naming the file and the
// cause; empty when the folder is ready. The working folder is made if it is missing.
std::vector<std::string> prepareWorkingFolder(const std::filesystem::path& installedData,
                                              const std::filesystem::path& workingFolder);

// The one text the start's window shows for its problems: the first few, and how many more.
std::string firstStartReport(const std::vector<std::string>& problems);

}  // namespace files
