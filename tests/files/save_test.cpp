// A save replaces what the name names as creating or truncating the file would, and keeps the
// old file whole whenever it fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>

#include "files/io_error.h"
#include "files/safe_write.h"
#include "files/stale_temporaries.h"
#include "support/cp.h"
#include "support/posix_acl.h"
#include "support/unprivileged.h"
#include "support/work_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::UnprivilegedScope;

const std::string kOld = "20 1 0\r\nold\r\n";
const std::string kNew = "25 2 1\r\nnew\r\nlines\r\n";

class SaveTest : public testing_support::WorkDirTest {
 protected:
  std::size_t entries(const fs::path& folder) const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  bool temporaryLeft() const {
    for (const auto& entry : fs::recursive_directory_iterator(work.path())) {
      if (entry.path().filename().string().starts_with(".zolt-")) return true;
    }
    return false;
  }
  // The message of the save's failure; empty when it succeeded.
  std::string saveMessage(const fs::path& name, bool unprivileged = false) const {
    try {
      if (unprivileged) {
        const UnprivilegedScope scope(work.path());
        files::writeFileSafely(name, kNew);
      } else {
        files::writeFileSafely(name, kNew);
      }
    } catch (const files::IoError& e) {
      return e.what();
    }
    return {};
  }
};

mode_t modeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// What a name can stand for, and what the save makes of it.
TEST_F(SaveTest, FollowsLinksAndRefusesWhatAFileWriteCouldNotWrite) {
  struct Case {
    const char* name;
    std::function<void()> make;  // lays out "p.zlt" and what it points to
    const char* messagePart;     // nullptr: saved
    const char* contentOf;       // the file that must then hold the new (saved) or old bytes
    bool unprivileged = false;
  };
  const Case cases[] = {
      {"a relative link: its target is replaced, the link stays",
       [&] {
         work.write("data/real.zlt", kOld);
         fs::create_symlink("data/real.zlt", "p.zlt");
       },
       nullptr, "data/real.zlt"},
      {"a chain of links",
       [&] {
         work.write("data/real.zlt", kOld);
         fs::create_symlink("real.zlt", "data/second");
         fs::create_symlink("data/second", "p.zlt");
       },
       nullptr, "data/real.zlt"},
      {"a dangling link: its target is made",
       [&] {
         fs::create_directory("data");
         fs::create_symlink("data/real.zlt", "p.zlt");
       },
       nullptr, "data/real.zlt"},
      {"a write-protected file",
       [&] {
         work.write("p.zlt", kOld);
         fs::permissions("p.zlt",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "\"p.zlt\": нет прав на доступ к файлу", "p.zlt", true},
      {"a link loop", [&] { fs::create_symlink("p.zlt", "p.zlt"); },
       "\"p.zlt\": символические ссылки замкнуты в петлю", nullptr},
      {"a folder", [&] { fs::create_directory("p.zlt"); }, "\"p.zlt\": это папка, а не файл",
       nullptr},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo("p.zlt", 0666), 0); }, "канал (FIFO)", nullptr},
      {"a link to a device", [&] { fs::create_symlink("/dev/null", "p.zlt"); }, "устройство",
       nullptr},
      {"a missing folder", [] {}, "\"none/p.zlt\": такого файла или папки нет", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("data");
    fs::remove_all("p.zlt");
    c.make();
    const bool linked = fs::is_symlink("p.zlt");
    const fs::path name = std::string_view(c.name) == "a missing folder" ? "none/p.zlt" : "p.zlt";
    const std::string message = saveMessage(name, c.unprivileged);
    if (c.messagePart) {
      EXPECT_NE(message.find(testing_support::cp(c.messagePart)), std::string::npos) << message;
      if (c.contentOf) {
        EXPECT_EQ(work.read(c.contentOf), kOld);
      }
    } else {
      EXPECT_EQ(message, "");
      EXPECT_EQ(work.read(c.contentOf), kNew);
      EXPECT_EQ(work.read("p.zlt"), kNew);
    }
    EXPECT_EQ(fs::is_symlink("p.zlt"), linked) << "the name kept what it was";
    EXPECT_FALSE(temporaryLeft());
  }
}

TEST_F(SaveTest, TheReplacedFileKeepsItsMode) {
  for (const mode_t mode : {0640, 0604, 0600, 0664, 0444}) {
    SCOPED_TRACE(mode);
    work.write("p.zlt", kOld);
    ASSERT_EQ(::chmod("p.zlt", mode), 0);
    // Saving a write-protected file is root's privilege, as it is with a truncating write.
    if ((mode & 0200) == 0 && ::geteuid() != 0) {
      fs::remove("p.zlt");
      continue;
    }
    files::writeFileSafely("p.zlt", kNew);
    EXPECT_EQ(work.read("p.zlt"), kNew);
    EXPECT_EQ(modeOf("p.zlt"), mode);
    fs::remove("p.zlt");
  }
}

// Root saving a pupil's file leaves it the pupil's.
TEST_F(SaveTest, TheReplacedFileKeepsItsOwnerWhereTheProcessMaySetIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may leave a file it writes to another user";
  work.write("p.zlt", kOld);
  ASSERT_EQ(::chown("p.zlt", testing_support::kNobody, testing_support::kNobody), 0);
  ASSERT_EQ(::chmod("p.zlt", 0640), 0);
  files::writeFileSafely("p.zlt", kNew);
  struct stat st {};
  ASSERT_EQ(::stat("p.zlt", &st), 0);
  EXPECT_EQ(st.st_uid, testing_support::kNobody);
  EXPECT_EQ(st.st_gid, testing_support::kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(work.read("p.zlt"), kNew);
}

// In a folder with the sticky bit, another user's file cannot be replaced by a rename, but it
// may be written: it is written in place.
TEST_F(SaveTest, AnotherUsersWritableFileInAStickyFolderIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may lay out another user's file to write";
  work.write("shared/p.zlt", kOld);
  ASSERT_EQ(::chmod("shared", 01777), 0);
  ASSERT_EQ(::chmod("shared/p.zlt", 0666), 0);
  EXPECT_EQ(saveMessage("shared/p.zlt", true), "");
  EXPECT_EQ(work.read("shared/p.zlt"), kNew);
  struct stat st {};
  ASSERT_EQ(::stat("shared/p.zlt", &st), 0);
  EXPECT_EQ(st.st_uid, 0u) << "still the other user's file";
  EXPECT_FALSE(temporaryLeft());
}

// 255 bytes is the longest name a Linux folder holds; the temporary file's name stays short.
TEST_F(SaveTest, EveryLegalNameCanBeSaved) {
  for (const std::size_t length : {249u, 251u, 255u}) {
    const std::string name = std::string(length - 4, 'a') + ".zlt";
    SCOPED_TRACE(length);
    files::writeFileSafely(name, kNew);
    EXPECT_EQ(work.read(name), kNew);
    fs::remove(name);
  }
  EXPECT_EQ(entries(work.path()), 0u);
}

// The folder takes no new file, so the file is written in place: a write that fails after
// any number of bytes puts the old bytes back.
TEST_F(SaveTest, AFailedWriteInPlacePutsTheOldBytesBack) {
  work.write("ro/p.zlt", kOld);
  fs::permissions("ro/p.zlt", fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::others_read | fs::perms::others_write);
  fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  for (std::size_t k = kOld.size(); k < kNew.size(); ++k) {
    rlimit limit = saved;
    limit.rlim_cur = k;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const std::string message = saveMessage("ro/p.zlt", true);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    EXPECT_NE(message.find(testing_support::cp("\"ro/p.zlt\": файл больше, чем позволяет диск")),
              std::string::npos)
        << message;
    EXPECT_EQ(work.read("ro/p.zlt"), kOld) << "after " << k << " bytes";
  }
  EXPECT_EQ(saveMessage("ro/p.zlt", true), "");
  EXPECT_EQ(work.read("ro/p.zlt"), kNew);
  fs::permissions("ro", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(entries("ro"), 1u);
}

// A file's other names, its extended attributes and its ACL survive a save. Without the ACL
// a new file would take st_mode's group bits, which hold the ACL's mask: the group would gain
// write, and the user the ACL let write would lose it.
TEST_F(SaveTest, HardLinksAttributesAndTheAclSurvive) {
  work.write("p.zlt", kOld);
  ASSERT_EQ(::link("p.zlt", "other name.zlt"), 0);
  files::writeFileSafely("p.zlt", kNew);
  EXPECT_EQ(work.read("other name.zlt"), kNew) << "the other name shows the new bytes";
  EXPECT_EQ(fs::hard_link_count("p.zlt"), 2u);
  fs::remove("other name.zlt");

  ASSERT_EQ(::setxattr("p.zlt", "user.teacher", "checked", 7, 0), 0)
      << "the test folder's file system takes no user attributes";
  // owner rw, user nobody rw, owning group r, mask rw, others r: st_mode reads 0664.
  using testing_support::AclEntry;
  const std::string acl = testing_support::posixAcl({{AclEntry::kOwner, 6},
                                                     {AclEntry::kUser, 6, testing_support::kNobody},
                                                     {AclEntry::kOwningGroup, 4},
                                                     {AclEntry::kMask, 6},
                                                     {AclEntry::kOthers, 4}});
  ASSERT_EQ(::setxattr("p.zlt", "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
  ASSERT_EQ(modeOf("p.zlt"), 0664u);

  EXPECT_EQ(saveMessage("p.zlt"), "");
  EXPECT_EQ(work.read("p.zlt"), kNew);
  char value[16] = {};
  EXPECT_EQ(::getxattr("p.zlt", "user.teacher", value, sizeof value), 7);
  EXPECT_STREQ(value, "checked");
  EXPECT_EQ(testing_support::accessAclOf("p.zlt", acl), acl);
  EXPECT_EQ(modeOf("p.zlt"), 0664u);

  if (::geteuid() != 0) return;
  const std::string byAcl = saveMessage("p.zlt", true);
  EXPECT_EQ(byAcl, "") << "the user whom the ACL lets write may still save";
  EXPECT_FALSE(temporaryLeft());
}

// A new file in a folder with a default ACL gets the rights that ACL gives a new file, the
// group's write among them, as an editor's new file there would; the umask does not apply.
TEST_F(SaveTest, ANewFileInAFolderWithADefaultAclGetsItsRights) {
  // owner rwx, owning group rwx, others r-x.
  using testing_support::AclEntry;
  const std::string folderAcl = testing_support::posixAcl(
      {{AclEntry::kOwner, 7}, {AclEntry::kOwningGroup, 7}, {AclEntry::kOthers, 5}});
  fs::create_directory("shared");
  ASSERT_EQ(::setxattr("shared", "system.posix_acl_default", folderAcl.data(), folderAcl.size(), 0),
            0)
      << "the test folder's file system takes no ACL";
  const mode_t umask = ::umask(022);
  files::writeFileSafely("shared/p.zlt", kNew);
  ::umask(umask);
  EXPECT_EQ(work.read("shared/p.zlt"), kNew);
  EXPECT_EQ(modeOf("shared/p.zlt"), 0664u) << "the group keeps its write right";
}

// What a killed save left a day ago goes; a live save's temporary, the pupil's own files of a
// like name, links and folders stay.
TEST_F(SaveTest, StaleTemporariesOfKilledSavesAreRemoved) {
  const auto dayOld = fs::file_time_type::clock::now() - std::chrono::hours(25);
  for (const char* name : {".zolt-a1B2c3", ".zolt-ZZZZZZ", ".zolt-live01", ".zolt-abc",
                           ".zolt-abc_12", "zolt-abcdef", ".zolt-abcdefg"}) {
    work.write(name, "bytes");
    if (std::string(name) != ".zolt-live01") fs::last_write_time(name, dayOld);
  }
  fs::create_directory(".zolt-folder");
  fs::last_write_time(".zolt-folder", dayOld);
  fs::create_symlink("zolt-abcdef", ".zolt-link01");
  EXPECT_EQ(files::removeStaleTemporaries(work.path()), 2u);
  for (const char* gone : {".zolt-a1B2c3", ".zolt-ZZZZZZ"}) EXPECT_FALSE(fs::exists(gone)) << gone;
  for (const char* kept : {".zolt-live01", ".zolt-abc", ".zolt-abc_12", "zolt-abcdef",
                           ".zolt-abcdefg", ".zolt-folder", ".zolt-link01"}) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
  }
  EXPECT_EQ(files::removeStaleTemporaries(work.path() / "no such folder"), 0u);
  // A save removes those its own folder holds.
  work.write(".zolt-Killed", "a killed save's bytes");
  fs::last_write_time(".zolt-Killed", dayOld);
  files::writeFileSafely("p.zlt", kNew);
  EXPECT_FALSE(fs::exists(".zolt-Killed"));
  EXPECT_TRUE(fs::exists(".zolt-live01"));
}

}  // namespace
