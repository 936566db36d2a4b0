// The pupil's working folder made and mended at start from the installed data: a fresh folder
// gets everything, a copy cut short is completed, whatever the teacher changed stays, and a
// killed save's old temporary goes while a fresh one (maybe another window's save) stays.
#include "files/first_start.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "files/fs_path.h"
#include "files/stale_temporaries.h"
#include "files/task_places.h"
#include "files/user_places.h"
#include "files_fixture.h"

namespace files_test {
namespace {

namespace fs = std::filesystem;
using testing_support::cp;

const fs::path kTasks = files::pathFromUtf8("Задачи");
const std::string kPicture(13227, '\x5a');  // as large as a library picture

class FirstStart : public WorkDirTest {
 protected:
  FirstStart() {
    work.write(fs::path("installed") / "size.ini", "25 1");
    work.write(fs::path("installed") / kTasks / "Zadacha1.zl", "$zadacha1.jpg\r\nЗадача 1\r\n");
    work.write(fs::path("installed") / kTasks / "zadacha1.jpg", kPicture);
  }
  std::vector<std::string> start() { return files::prepareWorkingFolder("installed", "pupil"); }
  std::string pupil(const fs::path& name) const { return work.read(fs::path("pupil") / name); }
};

TEST_F(FirstStart, AFreshFolderGetsTheSettingsAndTheLibrary) {
  EXPECT_TRUE(start().empty());
  EXPECT_EQ(pupil("size.ini"), "25 1");
  EXPECT_EQ(pupil(kTasks / "Zadacha1.zl"), "$zadacha1.jpg\r\nЗадача 1\r\n");
  EXPECT_EQ(pupil(kTasks / "zadacha1.jpg"), kPicture);
}

TEST_F(FirstStart, ACopyCutShortOrEmptyIsCompletedAndAMissingOneCopied) {
  work.write(fs::path("pupil") / kTasks / "zadacha1.jpg", kPicture.substr(0, 4096));
  work.write(fs::path("pupil") / "size.ini", "");
  EXPECT_TRUE(start().empty());
  EXPECT_EQ(pupil(kTasks / "zadacha1.jpg"), kPicture);
  EXPECT_EQ(pupil("size.ini"), "25 1");
  EXPECT_EQ(pupil(kTasks / "Zadacha1.zl"), "$zadacha1.jpg\r\nЗадача 1\r\n");
}

TEST_F(FirstStart, AFileTheTeacherChangedStaysWhateverItsSize) {
  work.write(fs::path("pupil") / "size.ini", "30 0");              // as long, other bytes
  work.write(fs::path("pupil") / kTasks / "Zadacha1.zl", "Своя");  // shorter, other bytes
  work.write(fs::path("pupil") / kTasks / "zadacha1.jpg", kPicture + "longer");
  EXPECT_TRUE(start().empty());
  EXPECT_EQ(pupil("size.ini"), "30 0");
  EXPECT_EQ(pupil(kTasks / "Zadacha1.zl"), "Своя");
  EXPECT_EQ(pupil(kTasks / "zadacha1.jpg"), kPicture + "longer");
}

// An older version copied the references into "Задачи"; pupils could open them there.
TEST_F(FirstStart, NoReferenceIsCopiedAndAnOldCopyOfTheInstalledOneGoes) {
  const fs::path references = fs::path("installed") / files::pathFromUtf8("Эталоны");
  const std::string project = "50 1 2\r\n" + cp("программа 123\r\n");
  work.write(references / "Zadacha1.zle", files::referenceBytesOf(project));
  work.write(references / "Zadacha2.zle", files::referenceBytesOf(project));
  work.write(fs::path("installed") / kTasks / "Zadacha3.zlt", project);  // an old layout's
  work.write(fs::path("pupil") / kTasks / "Zadacha1.zlt", project);
  work.write(fs::path("pupil") / kTasks / "Zadacha2.zlt", project + cp("шаг\r\n"));
  work.write(fs::path("pupil") / kTasks / "Zadacha42.zlt", project);  // a teacher's own
  const std::vector<std::string> notes = start();
  EXPECT_FALSE(fs::exists(work.path() / "pupil" / kTasks / "Zadacha1.zlt"));
  EXPECT_FALSE(fs::exists(work.path() / "pupil" / kTasks / "Zadacha3.zlt"));
  EXPECT_FALSE(fs::exists(work.path() / "pupil" / files::pathFromUtf8("Эталоны")));
  // A changed copy may be a teacher's or a pupil's work: it stays, and the start says so.
  EXPECT_EQ(pupil(kTasks / "Zadacha2.zlt"), project + cp("шаг\r\n"));
  EXPECT_EQ(pupil(kTasks / "Zadacha42.zlt"), project);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("Zadacha2.zlt"), std::string::npos);
  EXPECT_NE(notes[0].find(cp("ученики могут открыть")), std::string::npos);
  EXPECT_EQ(pupil(kTasks / "Zadacha1.zl"), "$zadacha1.jpg\r\nЗадача 1\r\n");
}

// A teacher's own task kept its reference beside it; the check finds it in the private data now.
TEST_F(FirstStart, ATeachersOldReferencesMoveIntoThePrivateDataInTheReferenceForm) {
  const std::string project = "50 1 2\r\n" + cp("программа 123\r\n");
  work.write(fs::path("pupil") / kTasks / "Zadacha42.zlt", project);
  work.write(fs::path("pupil") / kTasks / "Zadacha43.zlt", project);
  const fs::path own = fs::path("config") / files::pathFromUtf8("Эталоны");
  work.write(own / "Zadacha43.zle", "already there");
  EXPECT_TRUE(files::moveOwnReferences(work.path() / "pupil", work.path() / "config").empty());
  EXPECT_EQ(work.read(own / "Zadacha42.zle"), files::referenceBytesOf(project));
  EXPECT_FALSE(fs::exists(work.path() / "pupil" / kTasks / "Zadacha42.zlt"));
  EXPECT_EQ(work.read(own / "Zadacha43.zle"), "already there");
  EXPECT_EQ(pupil(kTasks / "Zadacha43.zlt"), project);
}

// The working folder moved into the documents folder: an earlier hidden one comes along.
TEST_F(FirstStart, AnEarlierWorkingFolderMovesWholeOrIsLeftAsItIs) {
  work.write("old/мой.zlt", "work");
  const fs::path documents = work.path() / "Documents" / "Zolt";
  EXPECT_EQ(files::adoptOldWorkingFolder(work.path() / "old", documents), documents);
  EXPECT_EQ(work.read("Documents/Zolt/мой.zlt"), "work");
  EXPECT_FALSE(fs::exists(work.path() / "old"));
  // Both there: the documents folder is used and the old one is not touched.
  work.write("old/второй.zlt", "second");
  EXPECT_EQ(files::adoptOldWorkingFolder(work.path() / "old", documents), documents);
  EXPECT_EQ(work.read("old/второй.zlt"), "second");
  EXPECT_EQ(work.read("Documents/Zolt/мой.zlt"), "work");
  // No old folder: the new one, whatever is there.
  EXPECT_EQ(files::adoptOldWorkingFolder(work.path() / "none", documents), documents);
  EXPECT_EQ(files::adoptOldWorkingFolder({}, documents), documents);
}

TEST_F(FirstStart, WithoutAnInstalledSizeIniTheFirstLessonsSettingsAreWritten) {
  fs::remove(work.path() / "installed" / "size.ini");
  EXPECT_TRUE(start().empty());
  EXPECT_EQ(pupil("size.ini"), "25 1");
}

TEST_F(FirstStart, AWorkingFolderThatIsAFileIsToldInRussianNamingIt) {
  work.write("pupil", "not a folder");
  const std::vector<std::string> problems = start();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(cp("Не удалось создать папку \"")), std::string::npos);
  EXPECT_NE(problems[0].find("pupil"), std::string::npos);
  EXPECT_NE(problems[0].find(cp("на её месте лежит файл")), std::string::npos);
  const std::string report = files::firstStartReport(problems);
  EXPECT_NE(report.find(cp("при следующем запуске")), std::string::npos);
}

TEST_F(FirstStart, OnlyTheSafeWritersOwnStaleTemporariesAreRemoved) {
  const fs::path folder = fs::path("pupil") / kTasks;
  const auto age = [&](const char* name, std::chrono::hours hours) {
    work.write(folder / name, "partial save");
    fs::last_write_time(work.path() / folder / name, fs::file_time_type::clock::now() - hours);
  };
  age(".zolt-Ab12Cd", std::chrono::hours(30));  // a killed save of yesterday
  age(".zolt-Xy34Zw", std::chrono::hours(1));   // perhaps another window's save right now
  age(".zolt-short", std::chrono::hours(30));   // not the writer's pattern
  age("zolt-Ab12Cd", std::chrono::hours(30));
  EXPECT_TRUE(start().empty());
  EXPECT_FALSE(fs::exists(work.path() / folder / ".zolt-Ab12Cd"));
  EXPECT_TRUE(fs::exists(work.path() / folder / ".zolt-Xy34Zw"));
  EXPECT_TRUE(fs::exists(work.path() / folder / ".zolt-short"));
  EXPECT_TRUE(fs::exists(work.path() / folder / "zolt-Ab12Cd"));
  EXPECT_EQ(files::removeStaleTemporaries(folder, std::chrono::hours(0)), 1u);
}

// A portable copy (the zip on a USB stick) keeps the pupil's work and zolt.ini beside itself;
// an installed one never writes there.
TEST_F(FirstStart, APortableCopyKeepsItsWorkBesideItselfAnInstalledOneNever) {
  const fs::path program = work.path() / "stick";
  fs::create_directory(program);
  const files::UserPlaces installed = files::userPlaces(program);
  EXPECT_FALSE(installed.portable);
  EXPECT_NE(installed.workingFolder.parent_path(), program);
  EXPECT_NE(installed.settingsFile.parent_path(), program);
  work.write(fs::path("stick") / files::kPortableMarker, "");
  const files::UserPlaces portable = files::userPlaces(program);
  EXPECT_TRUE(portable.portable);
  EXPECT_EQ(portable.workingFolder, program / files::pathFromUtf8("Работы"));
  EXPECT_EQ(portable.settingsFile, program / "zolt.ini");
  EXPECT_EQ(portable.installedData, installed.installedData);
}

TEST(FirstStartReport, ShowsTheFirstFewProblemsAndCountsTheRest) {
  const std::vector<std::string> problems(8,
                                          cp("Не удалось записать файл \"x\": на диске нет места"));
  const std::string report = files::firstStartReport(problems);
  EXPECT_NE(report.find(cp("И ещё 3 таких же ошибок.")), std::string::npos);
}

}  // namespace
}  // namespace files_test
