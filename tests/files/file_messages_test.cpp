// Every message about a file names the file and says why in Russian: the run time's error
// numbers as sentences, each met through a real save or load.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>

#include "files/first_start.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/safe_write.h"
#include "support/cp.h"
#include "support/unprivileged.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::cp;

TEST(FileErrorReasons, TheCausesAPupilMeetsHaveTheirOwnSentence) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "такого файла или папки нет"},
      {EACCES, "нет прав на доступ к файлу или его папке"},
      {EPERM, "нет прав на это действие с файлом"},
      {ENAMETOOLONG, "имя файла или пути слишком длинное"},
      {EMLINK, "у файла или папки слишком много ссылок"},
      {ELOOP, "символические ссылки замкнуты в петлю или их слишком много подряд"},
      {ENOSPC, "на диске нет места"},
      {EDQUOT, "место на диске, отведённое пользователю, кончилось"},
      {EROFS, "диск открыт только для чтения"},
      {EISDIR, "это папка, а не файл"},
      {ENOTDIR, "в пути к файлу стоит имя, которое не папка"},
      {EFBIG, "файл больше, чем позволяет диск или система"},
      {EIO, "ошибка чтения или записи на устройстве"},
      {EBUSY, "файл или устройство занято"},
      {EMFILE, "программа открыла слишком много файлов"},
  };
  for (const auto& [number, sentence] : cases) {
    EXPECT_EQ(files::openErrorMessage(number), cp(sentence)) << number;
  }
}

// No English slips through for any number the system may give.
TEST(FileErrorReasons, EveryErrorNumberGivesRussianWords) {
  // The range takes in 0 and numbers that have no sentence of their own; those must still give
  // words, not an empty string or the system's English text.
  for (int number = 0; number < 200; ++number) {
    const std::string reason = files::openErrorMessage(number);
    ASSERT_FALSE(reason.empty()) << number;
    for (const char c : reason) {
      EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << number << ": " << reason;
    }
  }
  // The fallback carries the number itself, so an unlisted cause can still be told apart.
  EXPECT_EQ(files::openErrorMessage(133), cp("ошибка ввода-вывода, код 133"));
}

// Runs a save or load in the test's own working folder and hands back the text of its failure.
// Only IoError is turned into text; another exception escapes and fails the test.
class FileMessagesTest : public testing_support::WorkDirTest {
 protected:
  static std::string messageOf(const std::function<void()>& action, bool unprivileged = false) {
    try {
      if (unprivileged) {
        // Root passes permission checks, so a refused access shows only when the action runs
        // inside this scope. The scope ends before the handler below reads the message.
        const testing_support::UnprivilegedScope scope(fs::current_path());
        action();
      } else {
        action();
      }
    } catch (const files::IoError& e) {
      return testing_support::utf8(e.what());
    }
    // This text holds none of the expected causes, so an action that wrongly succeeds fails the
    // search for its sentence.
    return "(no failure)";
  }
  static void save(const fs::path& name) { files::writeFileSafely(name, "20 1 -1\r\n"); }
  // The name goes in twice, as the path to open and as text in the encoding the messages use.
  static void load(const fs::path& name) { files::readProjectBytes(name, cp(name.string())); }
};

// Each cause met for real, through the save and the load, with the file's name in front.
TEST_F(FileMessagesTest, SavesAndLoadsNameTheFileAndTheCause) {
  // With its ending the name is 304 bytes long, above the 255 that Linux file systems commonly
  // allow for one name.
  const std::string longName = std::string(300, 'n') + ".zlt";
  work.write("plain", "");
  work.write("locked/p.zlt", "");
  // Only the owner may enter the folder, so another user cannot reach the file inside it, whatever
  // that file's own permissions are.
  fs::permissions("locked", fs::perms::owner_all);
  // The link points to itself, so following it never ends and the system reports ELOOP.
  fs::create_symlink("loop.zlt", "loop.zlt");
  fs::create_directory("folder.zlt");
  struct Case {
    const char* cause;
    std::string name;
    std::function<void(const fs::path&)> action;
    const char* expected;  // after the name and the closing quote
    bool unprivileged = false;
  };
  const Case cases[] = {
      {"not found", "none/p.zlt", save, "такого файла или папки нет"},
      {"not found, loading", "none.zlt", load, "такого файла или папки нет"},
      {"access denied", "locked/p.zlt", load, "нет прав на доступ к файлу или его папке", true},
      {"name too long", longName, save, "имя файла или пути слишком длинное"},
      {"name too long, loading", longName, load, "имя файла или пути слишком длинное"},
      {"link loop", "loop.zlt", save, "символические ссылки замкнуты в петлю"},
      {"link loop, loading", "loop.zlt", load, "символические ссылки замкнуты в петлю"},
      {"not a folder", "plain/p.zlt", save, "в пути к файлу стоит имя, которое не папка"},
      {"a folder", "folder.zlt", save, "это папка, а не файл"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    const std::string message = messageOf([&] { c.action(c.name); }, c.unprivileged);
    // Looking for the name, the quote and the cause as one string proves that they stand side by
    // side. The text may go on after it, which is why the link loop rows give only the start of
    // their sentence.
    EXPECT_NE(message.find(c.name + "\": " + c.expected), std::string::npos) << message;
  }
}

// A small file system of the test's own, mounted on its folder: full, then read-only.
TEST_F(FileMessagesTest, AFullDiskAndAReadOnlyDiskAreSaidSo) {
  fs::create_directory("disk");
  if (::mount("zolt-test", "disk", "tmpfs", 0, "size=16k") != 0) {
    GTEST_SKIP() << "mounting a small file system needs root (mount: " << std::strerror(errno)
                 << ")";
  }
  // 64 KiB cannot fit into the 16 KiB file system.
  const std::string big(std::size_t{64} * 1024, 'x');
  const std::string full = messageOf([&] { files::writeFileSafely("disk/p.zlt", big); });
  EXPECT_NE(full.find("disk/p.zlt\": на диске нет места"), std::string::npos) << full;
  // This save is outside messageOf, so a failure here fails the test: the big write that failed
  // must have left room for a small file.
  save("disk/q.zlt");
  ASSERT_EQ(::mount(nullptr, "disk", nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  const std::string readOnly = messageOf([] { save("disk/q.zlt"); });
  EXPECT_NE(readOnly.find("disk/q.zlt\": диск открыт только для чтения"), std::string::npos)
      << readOnly;
  // Unmounting is refused while a file on the disk is open, so this also shows that the saves
  // closed theirs.
  EXPECT_EQ(::umount("disk"), 0);
}

// The first start into a full disk: what does not fit is told, no copy is left cut short, and
// the next start, once there is room, completes the working folder.
TEST_F(FileMessagesTest, AFirstStartIntoAFullDiskIsCompletedAtTheNextStart) {
  fs::create_directory("disk");
  if (::mount("zolt-test", "disk", "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "mounting a small file system needs root (mount: " << std::strerror(errno)
                 << ")";
  }
  const fs::path tasks = testing_support::u8path("Задачи");
  // Ten pictures make 132270 bytes, but the disk holds 65536. Four take 52908 and a fifth would
  // need 66135, so the first start must run out of room partway.
  const std::string picture(13227, 'j');
  work.write(fs::path("installed") / "size.ini", "25 1");
  for (int n = 1; n <= 10; ++n) {
    work.write(fs::path("installed") / tasks / ("zadacha" + std::to_string(n) + ".jpg"), picture);
  }
  // Checks whatever is in the folder by size, so a picture cut short or a leftover partial file
  // fails. It does not count the files, as the first start may copy any number that fits.
  const auto everyCopyIsWhole = [&] {
    for (const auto& entry : fs::directory_iterator(work.path() / "disk/pupil" / tasks)) {
      EXPECT_EQ(fs::file_size(entry.path()), picture.size()) << entry.path();
    }
  };
  // The returned list holds the failures as messages, and an empty list means that everything was
  // copied.
  const std::vector<std::string> first = files::prepareWorkingFolder("installed", "disk/pupil");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.front().find(testing_support::cp("на диске нет места")), std::string::npos)
      << first.front();
  everyCopyIsWhole();
  // The remount enlarges the same file system and keeps its files, so the second start meets the
  // half-filled folder that the first one left.
  ASSERT_EQ(::mount(nullptr, "disk", nullptr, MS_REMOUNT, "size=1m"), 0);
  EXPECT_TRUE(files::prepareWorkingFolder("installed", "disk/pupil").empty());
  everyCopyIsWhole();
  // The size check alone would pass with pictures missing, so the count must reach ten as well.
  EXPECT_EQ(std::distance(fs::directory_iterator(work.path() / "disk/pupil" / tasks),
                          fs::directory_iterator()),
            10);
  EXPECT_EQ(work.read("disk/pupil/size.ini"), "25 1");
  EXPECT_EQ(::umount("disk"), 0);
}

}  // namespace
