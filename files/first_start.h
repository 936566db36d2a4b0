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

// The references of a teacher's own tasks (42 to 999) that an older version kept beside them in
// the working folder's "Задачи", moved into privateData's "Эталоны" in the reference form, so
// that the check still finds them and "Загрузить" lists them no more. One already there is
// never replaced (the old file then stays). What could not be moved, one sentence each.
std::vector<std::string> moveOwnReferences(const std::filesystem::path& workingFolder,
                                           const std::filesystem::path& privateData);

// The one text the start's window shows for its problems: the first few, and how many more.
std::string firstStartReport(const std::vector<std::string>& problems);

}  // namespace files
