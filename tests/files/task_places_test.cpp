// Where tasks, references and hand-ins live, the reference form that no project reader takes,
// and the class folder a start takes from the user's and the room's zolt.ini.
#include "files/task_places.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/task_library.h"
#include "files_fixture.h"

namespace files_test {
namespace {

namespace fs = std::filesystem;
using testing_support::cp;
using testing_support::u8path;

// Every test leaves the places as the other tests expect them: unset.
class TaskPlaces : public WorkDirTest {
 protected:
  ~TaskPlaces() override { files::setTaskPlaces({}); }
};

TEST_F(TaskPlaces, LibraryTeachersAndHandInPlacesFollowTheClassFolder) {
  // Unset: everything relative to the working folder, no hand-ins.
  EXPECT_EQ(files::taskFolderOf(7), u8path("Задачи"));
  EXPECT_EQ(files::taskFolderOf(42), u8path("Задачи"));
  EXPECT_EQ(files::referenceFileOf(7), u8path("Эталоны") / "Zadacha7.zle");
  EXPECT_TRUE(files::handInFolder().empty());
  EXPECT_EQ(files::taskFileName(42), cp("Задачи\\Zadacha42.zl"));

  const fs::path installed = work.path() / "share";
  const fs::path own = work.path() / "config";
  files::setTaskPlaces({installed, own, {}});
  EXPECT_EQ(files::referenceFileOf(41), installed / u8path("Эталоны") / "Zadacha41.zle");
  EXPECT_EQ(files::referenceFileOf(42), own / u8path("Эталоны") / "Zadacha42.zle");
  EXPECT_EQ(files::publishedTaskFolder(), u8path("Задачи"));

  const fs::path room = work.path() / u8path("Класс 5А");
  files::setTaskPlaces({installed, own, room});
  // The library stays the working folder's and the installed data's; a teacher's task is
  // the class folder's, text and reference, and hand-ins go there too.
  EXPECT_EQ(files::taskFolderOf(41), u8path("Задачи"));
  EXPECT_EQ(files::referenceFileOf(41), installed / u8path("Эталоны") / "Zadacha41.zle");
  EXPECT_EQ(files::taskFolderOf(42), room / u8path("Задачи"));
  EXPECT_EQ(files::publishedTaskFolder(), room / u8path("Задачи"));
  EXPECT_EQ(files::referenceFileOf(999), room / u8path("Эталоны") / "Zadacha999.zle");
  EXPECT_EQ(files::handInFolder(), room / u8path("Сданные работы"));
  EXPECT_EQ(files::taskFileName(42), cp(files::utf8Of(room / u8path("Задачи") / "Zadacha42.zl")));
}

TEST_F(TaskPlaces, ATeachersTaskAndItsPictureAreReadFromTheClassFolderEachTime) {
  const fs::path room = work.path() / "room";
  work.write("room/Задачи/Zadacha42.zl", "$zadacha42.bmp\r\n" + cp("Первая версия\r\n"));
  work.write("Задачи/Zadacha42.zl", cp("Старая копия в рабочей папке\r\n"));
  files::setTaskPlaces({{}, {}, room});
  EXPECT_EQ(files::readTaskText(42), cp("Первая версия"));
  EXPECT_EQ(files::addedTaskNumbers(42, 999), std::vector<std::uint16_t>{42});
  // The picture is looked up beside the task, in the class folder: its absence names it there.
  try {
    files::readTask(42);
    ADD_FAILURE() << "a missing picture read";
  } catch (const files::IoError& e) {
    EXPECT_NE(std::string(e.what()).find("room"), std::string::npos) << e.what();
  }
  work.write("room/Задачи/Zadacha42.zl", cp("Исправленная версия\r\n"));
  EXPECT_EQ(files::readTaskText(42), cp("Исправленная версия"));
}

TEST_F(TaskPlaces, AReferenceIsNoProjectAndGivesItsProjectBack) {
  const std::string project = "50 1 2\r\n" + cp("программа 123\r\nшаг\r\n");
  const std::string reference = files::referenceBytesOf(project);
  EXPECT_THROW(files::parseProjectFile(reference, "Zadacha7.zle"), files::IoError);
  EXPECT_EQ(files::projectBytesOfReference(reference, "Zadacha7.zle"), project);
  // A project, or anything else, where a reference should be is refused, naming the file.
  for (const std::string& notReference : {project, std::string(), std::string("#zolt")}) {
    try {
      files::projectBytesOfReference(notReference, "Zadacha7.zle");
      ADD_FAILURE() << "taken as a reference: " << notReference;
    } catch (const files::IoError& e) {
      EXPECT_NE(std::string(e.what()).find("Zadacha7.zle"), std::string::npos);
    }
  }
}

TEST_F(TaskPlaces, TheUsersClassFolderWinsOverTheRoomsAndAnEmptyOneTurnsItOff) {
  const fs::path user = work.path() / "user.ini";
  const fs::path room = work.path() / "room.ini";
  EXPECT_TRUE(files::configuredClassFolder(user, room).empty());
  work.write("room.ini", "[places]\r\nclassFolder=\"/srv/класс\"\r\n");
  EXPECT_EQ(files::configuredClassFolder(user, room), u8path("/srv/класс"));
  work.write("user.ini", "[run]\nspeed=fast\n");
  EXPECT_EQ(files::configuredClassFolder(user, room), u8path("/srv/класс"));
  ASSERT_TRUE(files::storeClassFolder(user, work.path() / u8path("Мой класс")));
  EXPECT_EQ(files::configuredClassFolder(user, room), work.path() / u8path("Мой класс"));
  EXPECT_NE(work.read("user.ini").find("speed=fast"), std::string::npos);
  ASSERT_TRUE(files::storeClassFolder(user, {}));
  EXPECT_TRUE(files::configuredClassFolder(user, room).empty());
}

// A drive that does not answer: its look-up waits alone, and while it waits every question about
// that folder is answered "no" at once, with no look-up of its own; other folders are asked as
// usual, and once the drive answers it is asked anew.
TEST_F(TaskPlaces, AFolderWhoseLookUpHangsIsNotAskedAgainUntilItAnswers) {
  struct Drive {  // shared: the stalled look-up may outlive a failed test
    std::mutex mutex;
    std::condition_variable released;
    bool back = false;
    std::atomic<int> lookUps{0};
  };
  auto drive = std::make_shared<Drive>();
  const auto stalled = [drive](const fs::path&) {
    ++drive->lookUps;
    std::unique_lock lock(drive->mutex);
    drive->released.wait(lock, [&] { return drive->back; });
    return true;
  };
  const auto counted = [drive](const fs::path&) {
    ++drive->lookUps;
    return true;
  };
  const fs::path share = work.path() / "share";
  const std::chrono::milliseconds brief{20};
  EXPECT_FALSE(files::folderAnswers(share, brief, stalled));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(files::folderAnswers(share, brief, counted));
  EXPECT_TRUE(files::folderAnswers(work.path() / "other", std::chrono::seconds(5), counted));
  {
    const std::lock_guard lock(drive->mutex);
    drive->back = true;
  }
  drive->released.notify_all();
  bool answered = false;
  for (int i = 0; i < 500 && !answered; ++i) {
    answered = files::folderAnswers(share, std::chrono::seconds(5), counted);
    if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(answered);
  // The stalled look-up, the other folder's and the last: none while the drive was away.
  EXPECT_EQ(drive->lookUps, 3);
}

TEST_F(TaskPlaces, AClassFolderThatIsNotThereLeavesTheStartLocalAndSaysSo) {
  files::UserPlaces user;
  user.installedData = work.path() / "share";
  user.privateData = work.path() / "config";
  user.settingsFile = work.path() / "zolt.ini";
  work.write("zolt.ini",
             "[places]\nclassFolder=" + testing_support::utf8Of(work.path()) + "/absent\n");
  std::string note;
  const auto start = std::chrono::steady_clock::now();
  files::TaskPlaces places = files::taskPlacesAtStart(user, note);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_TRUE(places.classFolder.empty());
  EXPECT_EQ(places.installedData, user.installedData);
  EXPECT_NE(note.find(cp("недоступна")), std::string::npos);
  EXPECT_NE(note.find("absent"), std::string::npos);

  // A name Windows-1251 cannot write is refused before it is looked up.
  work.write("zolt.ini",
             "[places]\nclassFolder=" + testing_support::utf8Of(work.path()) + "/класс★\n");
  note.clear();
  EXPECT_TRUE(files::taskPlacesAtStart(user, note).classFolder.empty());
  EXPECT_NE(note.find("Windows-1251"), std::string::npos);
  work.write("zolt.ini",
             "[places]\nclassFolder=" + testing_support::utf8Of(work.path()) + "/absent\n");
  // A file of that name is no folder either.
  work.write("absent", "");
  note.clear();
  EXPECT_TRUE(files::taskPlacesAtStart(user, note).classFolder.empty());
  EXPECT_FALSE(note.empty());
  fs::remove(work.path() / "absent");
  fs::create_directory(work.path() / "absent");
  note.clear();
  places = files::taskPlacesAtStart(user, note);
  EXPECT_EQ(places.classFolder, work.path() / "absent");
  EXPECT_TRUE(note.empty());
}

}  // namespace
}  // namespace files_test
