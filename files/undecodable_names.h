#pragma once
// File names the file dialog cannot show. On Linux a name is bytes, and Qt 6 leaves out of
// every folder listing a name that is not UTF-8 (typically Windows-1251, from an archive or a
// stick written on Windows), since no Unicode name it could show would open that file again.
// Such a file cannot be chosen in the dialog at all, so the program says where it is and how
// to reach it instead. On Windows every name is Unicode and none is left out.
#include <filesystem>
#include <string>
#include <vector>

namespace files {

// The names in folder, ending in extension (as ".zlt", in any case), that are not UTF-8, in
// order: their bytes as they stand, which the program's text reads as Windows-1251, the most
// likely code page of such a name here. Empty when there is none or the folder cannot be read.
std::vector<std::string> undecodableNames(const std::filesystem::path& folder,
                                          const std::string& extension);

}  // namespace files
