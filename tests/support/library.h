#pragma once
// The installed library laid out in a test's working folder as the window finds it with no
// places set: the tasks in "Задачи", the references in "Эталоны".
#include <filesystem>

#include "support/work_dir.h"

namespace testing_support {

inline void copyLibrary(const std::filesystem::path& data, const std::filesystem::path& to) {
  for (const char* folder : {"Задачи", "Эталоны"}) {
    std::filesystem::copy(data / u8path(folder), to / u8path(folder),
                          std::filesystem::copy_options::recursive);
  }
}

}  // namespace testing_support
