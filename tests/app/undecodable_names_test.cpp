// Project files whose names are not UTF-8 (Linux, where a name is bytes): Qt's listings leave
// them out, so the open dialog cannot show them; after a Cancel the program says which they are
// and what to do.
#include "files/undecodable_names.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "support/cp.h"
#include "support/work_dir.h"

namespace {

using testing_support::cp;

class UndecodableNames : public testing_support::WorkDirTest {
 protected:
  // Names as bytes: Windows-1251, as an archive made on Windows leaves them.
  void SetUp() override {
    for (const std::string& name :
         {std::string("a.zlt"), cp("Квадрат.zlt"), cp("дом.ZLT"), cp("Заметки.txt")}) {
      work.write(std::filesystem::path(name), "20 1 -1\r\n");
    }
  }
  QString folder() const { return QString::fromStdString(testing_support::utf8Of(work.path())); }
};

TEST_F(UndecodableNames, QtLeavesThemOutAndTheProgramFindsThem) {
  EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{"a.zlt"})
      << "Qt shows these names now: the dialog needs no note for them";
  EXPECT_EQ(files::undecodableNames(work.path(), ".zlt"),
            (std::vector<std::string>{cp("Квадрат.zlt"), cp("дом.ZLT")}));
  const QString note = app::undecodableNamesNote(folder());
  EXPECT_TRUE(note.contains(QStringLiteral("\"Квадрат.zlt\", \"дом.ZLT\""))) << note.toStdString();
  EXPECT_TRUE(note.contains(folder())) << note.toStdString();
  EXPECT_TRUE(note.contains(QStringLiteral("UTF-8"))) << note.toStdString();
  EXPECT_FALSE(note.contains(QStringLiteral("Заметки")));
  std::filesystem::create_directory("clean");
  EXPECT_EQ(app::undecodableNamesNote(folder() + QStringLiteral("/clean")), QString());
}

// The real dialog, cancelled in the folder, and the box that follows it.
TEST_F(UndecodableNames, ACancelInTheirFolderIsAnsweredWithTheirNames) {
  QStringList boxes;
  bool sawDialog = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      sawDialog = true;
      dialog->setDirectory(folder());
      dialog->reject();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      boxes << box->text();
      box->accept();
    }
  });
  answer.start(20);
  app::PlatformDialogs dialogs;
  EXPECT_EQ(dialogs.chooseOpenFile(nullptr, QStringLiteral("Zolt файлы (*.zlt)")), std::nullopt);
  EXPECT_TRUE(sawDialog);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0], app::undecodableNamesNote(folder()));
}

}  // namespace
