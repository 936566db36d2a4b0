// The shipped library: every task loads with its text and picture, every reference solution
// passes the check and runs, and every picture is what its solution draws.
#include "files/task_library.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>
#include <filesystem>

#include "files/int_reader.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/settings_file.h"
#include "files/task_places.h"
#include "support/cp.h"
#include "support/work_dir.h"
#include "task_pictures.h"

namespace {

class TaskLibrary : public ::testing::Test {
 protected:
  // Task and solution paths are relative, so the working folder has to be the data folder before
  // the first read. The old one is kept for TearDown, which runs even when an ASSERT has left the
  // test early.
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(ZOLT_DATA_DIR);
  }
  void TearDown() override { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

bool hasCp1251Letters(const std::string& text) {
  // The bytes must be unsigned: where char is signed, 0xE0 would be negative and the comparison
  // would never hold.
  for (unsigned char c : text) {
    if (c >= 0xE0) return true;  // а..я; UTF-8 never puts these bytes into Cyrillic text
  }
  return false;
}

TEST_F(TaskLibrary, EveryTaskHasATextAReferenceSolutionThatRunsAndItsPicture) {
  int pictures = 0, jpegs = 0, bitmaps = 0;
  for (int n = 1; n <= task_pictures::kTaskCount; ++n) {
    SCOPED_TRACE("task " + std::to_string(n));
    const files::TaskContent task = files::readTask(static_cast<std::uint16_t>(n));
    EXPECT_TRUE(hasCp1251Letters(task.text)) << "a Windows-1251 text";

    // The reference solution lies apart from the tasks, in a form that is no project.
    const std::string solution = "Эталоны/Zadacha" + std::to_string(n) + ".zle";
    const std::string bytes = files::readWholeFileAt(testing_support::u8path(solution));
    EXPECT_THROW(files::parseProjectFile(bytes, testing_support::cp(solution)), files::IoError);
    // The same bytes that were just refused as a project must parse once the reference form is
    // taken off.
    const files::ProjectFile project = files::parseProjectFile(
        files::projectBytesOfReference(bytes, testing_support::cp(solution)),
        testing_support::cp(solution));
    EXPECT_EQ(project.workingMode,
              n <= 19 ? field::WorkingMode::kManual : field::WorkingMode::kProgram)
        << "manual tasks 1-19, program tasks 20-41";

    // An exit code of -1 here means that the run did not get to a normal end, for instance because
    // the reference could not be opened.
    const auto run = task_pictures::runSolution(ZOLT_RUN, QString::fromStdString(solution));
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("\"error\": \"\""))) << run.output.toStdString();
    // A task without a picture is done here: its solution has been run, but there is nothing to
    // compare.
    if (!task.picture) continue;
    ++pictures;
    const std::string first =
        files::readWholeFile(files::taskFileName(static_cast<std::uint16_t>(n)));
    (first.find(".jpg") != std::string::npos ? jpegs : bitmaps)++;
    // These two are ASSERTs because difference() walks both pictures by the size of the first.
    ASSERT_FALSE(run.field.isNull());
    const QImage expected = task_pictures::fitToBox(run.field);
    ASSERT_EQ(task.picture->size(), expected.size());
    const auto d = task_pictures::difference(*task.picture, expected);
    // The limits leave room for JPEG loss. For a picture filling the 235 x 233 box, 54755 pixels,
    // the differences must add up to less than 109510.
    EXPECT_LT(d.mean, 2.0) << "the picture no longer shows what the solution draws";
    EXPECT_LT(d.largest, 96);
  }
  // The loop passes over tasks without a picture, so without these floors a library that had lost
  // them all would still pass.
  EXPECT_GE(pictures, 30);
  EXPECT_GE(jpegs, 5);
  EXPECT_GE(bitmaps, 5);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
