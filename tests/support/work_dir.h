#pragma once
// A private working directory for one test, current while it lives: the program reads size.ini,
// "Задачи" and bare project names from the current folder, and test runs side by side must never
// meet in one. Plain C++ and POSIX, so the core tests need no Qt for it. Names are UTF-8 paths;
// contents are bytes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testing_support {

// A path from UTF-8 text on every platform (a narrow string is the ANSI code page on Windows).
inline std::filesystem::path u8path(std::string_view utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

// The path as UTF-8 text, for a QString or a message.
inline std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

class WorkDir {
 public:
  WorkDir() : saved_(std::filesystem::current_path()), path_(makeUnique()) {
    try {
      std::filesystem::current_path(path_);
    } catch (...) {
      remove();
      throw;
    }
  }
  ~WorkDir() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
    remove();
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Names written as literals are UTF-8 ("Задачи/..."): on Windows a narrow string would
  // become a path in the ANSI code page, so they cross through u8path.
  void write(const char* utf8Name, std::string_view bytes) const { write(u8path(utf8Name), bytes); }
  void write(const std::string& utf8Name, std::string_view bytes) const {
    write(u8path(utf8Name), bytes);
  }
  std::string read(const char* utf8Name) const { return read(u8path(utf8Name)); }
  std::string read(const std::string& utf8Name) const { return read(u8path(utf8Name)); }

  // Folders on the way are made, so a test can lay out "Задачи/..." in one call.
  void write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
  }

  // A missing file throws rather than reading as empty, so "not written" never passes for "".
  std::string read(const std::filesystem::path& name) const {
    const std::filesystem::path file = path_ / name;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  // mkdtemp picks the name and creates it in one step, so no other run can hold it; on
  // Windows a folder that create_directory makes is as much this run's alone.
  static std::filesystem::path makeUnique() {
#ifdef _WIN32
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path name =
          std::filesystem::temp_directory_path() / ("zolt-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(name)) return std::filesystem::canonical(name);
    }
    throw std::runtime_error("no private test folder could be made");
#else
    std::string name = (std::filesystem::temp_directory_path() / "zolt-test-XXXXXX").string();
    if (!::mkdtemp(name.data())) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp " + name);
    }
    // The current directory reads back resolved; tests compare paths against it.
    return std::filesystem::canonical(name);
#endif
  }

  // Tests take write permission away to provoke failed saves; without it nothing inside could
  // be removed.
  void remove() const {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    std::error_code walk;
    for (fs::recursive_directory_iterator it(path_, walk), end; !walk && it != end;
         it.increment(walk)) {
      if (it->symlink_status(ignored).type() == fs::file_type::directory) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
      }
    }
    fs::remove_all(path_, ignored);
  }

  std::filesystem::path saved_;
  std::filesystem::path path_;
};

// For fixtures: the folder is made before the derived fixture's members and removed after them,
// so whatever they build already finds it current.
class WorkDirTest : public ::testing::Test {
 protected:
  WorkDir work;
};

}  // namespace testing_support
