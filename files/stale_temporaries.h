#pragma once
// The temporaries a save that was killed leaves beside its file (".zolt-" and six letters or
// digits, the pattern of the safe writer and of the class check's page and list). No live
// save keeps one for long, so one older than a day is a leftover, and goes.
#include <chrono>
#include <cstddef>
#include <filesystem>

namespace files {

inline constexpr std::chrono::hours kStaleTemporaryAge{24};

// Whether a file name is of the program's temporaries' pattern.
bool isTemporaryName(const std::filesystem::path& name);

// Removes the regular files of that pattern directly in folder (empty: the current one) last
// written more than maxAge ago; links, folders and every other name are left alone. Returns how
// many went; a folder that cannot be listed, or a file that cannot be removed, is passed over
// without a word.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder,
                                   std::chrono::hours maxAge = kStaleTemporaryAge);

}  // namespace files
