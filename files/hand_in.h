#pragma once
// "Сдать работу": a copy of the pupil's project in the class folder's hand-in place, named by
// the pupil and the task ("Иванов Пётр, задача 7.zlt"). A hand-in never replaces a file: the
// name is taken with an exclusive create, so a second hand-in of the same pupil, or two pupils
// of one name handing in at the same moment from two machines, each get a file of their own
// ("Иванов Пётр, задача 7 (2).zlt").
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// The pupil's name as it may stand in a file name on every platform: the characters no file
// system takes (\ / : * ? " < > | and controls) become blanks, blanks run together, dots and
// blanks at the ends go, and it is cut to a length a name keeps on any disk. Empty when
// nothing of the name is left. UTF-8 in and out.
std::string pupilFileName(std::string_view utf8Name);

// The hand-in's name without folder: "<pupil>, задача <n>.zlt", "<pupil>, без задачи.zlt"
// with no task chosen, " (<copy>)" before the extension from the second copy on. UTF-8.
std::string handInFileName(std::string_view pupil, std::optional<std::uint16_t> task, int copy = 1);

// Writes projectBytes into folder under the first free hand-in name and returns its path.
// Throws IoError (Windows-1251, naming the folder or file and the cause) when the folder
// cannot be made or written, or the pupil's name leaves nothing for a file name; a file cut
// short by a failed write is removed, so nothing but whole hand-ins ever lies there.
std::filesystem::path handInProject(const std::filesystem::path& folder, std::string_view pupil,
                                    std::optional<std::uint16_t> task,
                                    std::string_view projectBytes);

// Creates path with bytes unless something is there already: false then, and nothing changed.
// Throws IoError for any other failure, leaving no file behind.
bool createNewFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace files
