// The Windows counterparts of the Linux file-system cases: a file another program holds open
// without sharing, a read-only file, a file with another hard link, Windows' reserved names, a
// path past the old 260-character limit, Cyrillic names, and the settings lock held elsewhere.
// Each save either replaces the file whole or leaves it as it was, with a Russian message
// naming it, and leaves no temporary behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "files/fs_path.h"
#include "files/input_file.h"
#include "files/io_error.h"
#include "files/safe_write.h"
#include "files/user_settings.h"
#include "files/windows_names.h"
#include "files_fixture.h"

namespace files_test {
namespace {

namespace fs = std::filesystem;
using testing_support::cp;

// Tests name files both relative, as "p.zlt", and in full under work.path(), so the work folder
// must be the current directory for both to mean one file.
class WindowsFiles : public WorkDirTest {
 protected:
  std::string readBack(const fs::path& path) {
    files::InputFile file(path);
    std::string bytes;
    // One call is enough, since the files read back hold eight bytes at most. Reading through
    // InputFile puts the reader to the same path as the writer.
    file.readMore(bytes, 1 << 20);
    return bytes;
  }
  // Nothing but the names the test made: no temporary of a save is left.
  std::size_t entries() {
    // Only direct children are counted, folders included, so a test that makes subfolders would
    // have to allow for them.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(work.path()), fs::directory_iterator()));
  }
  // Gives an empty string when f throws nothing, so a missing refusal fails the later search for
  // its text. Anything other than an IoError passes through and fails the test.
  static std::string messageOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const files::IoError& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(WindowsFiles, AFileHeldOpenWithoutSharingIsRefusedAndKeptWhole) {
  work.write("p.zlt", "old");
  // Share mode 0 makes every further open fail while this handle lives, even from the same
  // process. Both messages are therefore gathered first, and the handle is closed before the file
  // is read back.
  const HANDLE held = ::CreateFileW((work.path() / "p.zlt").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const std::string saving = messageOf([] { files::writeFileSafely("p.zlt", "new"); });
  const std::string reading = messageOf([] { files::InputFile file("p.zlt"); });
  ::CloseHandle(held);
  EXPECT_NE(saving.find(cp("Не удалось записать файл \"p.zlt\"")), std::string::npos) << saving;
  EXPECT_NE(saving.find(cp("открыт другой программой")), std::string::npos) << saving;
  EXPECT_NE(reading.find(cp("открыт другой программой")), std::string::npos) << reading;
  EXPECT_EQ(work.read("p.zlt"), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(WindowsFiles, AReadOnlyFileIsRefusedAsOnLinux) {
  work.write("p.zlt", "old");
  ASSERT_TRUE(::SetFileAttributesW((work.path() / "p.zlt").c_str(), FILE_ATTRIBUTE_READONLY));
  // The message is kept rather than checked here, so that the read-only attribute is cleared
  // before any check.
  const std::string message = messageOf([] { files::writeFileSafely("p.zlt", "new"); });
  ::SetFileAttributesW((work.path() / "p.zlt").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_NE(message.find(cp("только для чтения")), std::string::npos) << message;
  EXPECT_EQ(work.read("p.zlt"), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(WindowsFiles, AReplacedFileKeepsItsAttributesAndANewOneIsNotHidden) {
  work.write("p.zlt", "old");
  const fs::path full = work.path() / "p.zlt";
  ASSERT_TRUE(::SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  files::writeFileSafely("p.zlt", "new");
  EXPECT_EQ(work.read("p.zlt"), "new");
  EXPECT_TRUE(::GetFileAttributesW(full.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  files::writeFileSafely("q.zlt", "fresh");
  // GetFileAttributesW answers a missing file with all bits set, so this check also fails if q.zlt
  // was never made.
  EXPECT_FALSE(::GetFileAttributesW((work.path() / "q.zlt").c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(entries(), 2u);
}

TEST_F(WindowsFiles, AFileWithAnotherHardLinkIsWrittenInPlaceSoBothNamesShowTheNewBytes) {
  work.write("p.zlt", "old");
  ASSERT_TRUE(::CreateHardLinkW((work.path() / "link.zlt").c_str(), (work.path() / "p.zlt").c_str(),
                                nullptr));
  // Renaming a temporary over p.zlt would leave link.zlt on the old bytes; writing into the
  // existing file changes both names.
  files::writeFileSafely("p.zlt", "new bytes");
  EXPECT_EQ(work.read("p.zlt"), "new bytes");
  EXPECT_EQ(work.read("link.zlt"), "new bytes");
}

TEST_F(WindowsFiles, ReservedNamesAreRefusedBeforeTheFileSystemIsAsked) {
  for (const char* name : {"CON", "nul.zlt", "COM1.zlt", "квадрат.", "квадрат:поток"}) {
    SCOPED_TRACE(name);
    const fs::path path = files::pathFromUtf8(name);
    const std::string saving = messageOf([&] { files::writeFileSafely(path, "x"); });
    EXPECT_NE(saving.find(cp("Не удалось записать файл \"") + cp(name) + "\": "), std::string::npos)
        << saving;
    EXPECT_THROW(files::InputFile{path}, files::NotAFileError);
  }
  // Win32 drops a final dot and takes a colon as a stream of the file before it, so either name,
  // if let through, could have left a "квадрат" here.
  EXPECT_EQ(entries(), 0u);
}

TEST_F(WindowsFiles, APathPastTheOldLimitIsWrittenAndReadBack) {
  fs::path folder = work.path();
  for (int i = 0; i < 4; ++i) {
    // Four names of 70 with their separators make 284 characters, and "\задача.zlt" adds 11. The
    // 295 pass 300 with the work folder's own path in front, while each single name stays below
    // the 255 limit.
    folder /= std::string(70, static_cast<char>('a' + i));
    ASSERT_TRUE(::CreateDirectoryW(files::longPathForm(folder).c_str(), nullptr));
  }
  const fs::path file = folder / files::pathFromUtf8("задача.zlt");
  ASSERT_GT(file.wstring().size(), 300u);
  files::writeFileSafely(file, "long");
  // The first save creates the file and the second replaces it, so both ways are tried on a long
  // path.
  files::writeFileSafely(file, "longer");
  EXPECT_EQ(readBack(file), "longer");
}

TEST_F(WindowsFiles, CyrillicNamesAreTheNamesOnDisk) {
  const fs::path folder = files::pathFromUtf8("Мои работы");
  fs::create_directory(work.path() / folder);
  const fs::path file = folder / files::pathFromUtf8("Петя квадрат.zlt");
  files::writeFileSafely(file, "50 1 2\r\n");
  WIN32_FIND_DATAW found{};
  // The search returns the name as the disk stores it, and the wide literal below checks it
  // without the program's own UTF-8 conversion.
  const HANDLE search = ::FindFirstFileW((work.path() / file).c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  ::FindClose(search);
  EXPECT_EQ(std::wstring(found.cFileName), L"Петя квадрат.zlt");
  EXPECT_EQ(readBack(file), "50 1 2\r\n");
  const std::string missing =
      messageOf([&] { files::InputFile{folder / files::pathFromUtf8("нет.zlt")}; });
  EXPECT_NE(missing.find(cp("такого файла или папки нет")), std::string::npos) << missing;
}

TEST_F(WindowsFiles, TheSettingsLockHeldElsewhereIsGivenUpAfterTheWait) {
  const fs::path ini = work.path() / "config" / "zolt.ini";
  // This save also makes the config folder, which opening the lock file below needs.
  ASSERT_TRUE(files::writeUserSetting(ini, "run", "speed", "fast"));
  // All sharing is allowed, so the save can still open the lock file and only the byte lock stands
  // in its way.
  const HANDLE lock =
      ::CreateFileW((ini.parent_path() / ".zolt.lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  OVERLAPPED start{};
  // The zeroed OVERLAPPED starts the range at offset 0, and one byte is locked. Such a lock
  // belongs to its handle, so it holds off another handle of this same process too.
  ASSERT_TRUE(::LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &start));
  EXPECT_FALSE(files::writeUserSetting(ini, "run", "speed", "slow", std::chrono::milliseconds(50)));
  ::CloseHandle(lock);
  EXPECT_EQ(files::readUserSetting(ini, "run", "speed"), "fast");
  // Closing the handle let the lock go, so the save refused above now succeeds.
  EXPECT_TRUE(files::writeUserSetting(ini, "run", "speed", "slow"));
  EXPECT_EQ(files::readUserSetting(ini, "run", "speed"), "slow");
}

}  // namespace
}  // namespace files_test
