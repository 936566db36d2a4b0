// Qt's file dialog in Russian under any session locale: the scripts and the launcher start the
// program with C.UTF-8, where Qt's package leaves "Folder", the sizes and the dates in English.
#include <utime.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>
#include <ctime>

#include "app/translations.h"
#include "support/work_dir.h"

namespace {

class FileDialogLanguageTest : public testing_support::WorkDirTest {};

TEST_F(FileDialogLanguageTest, FoldersSizesAndDatesAreRussian) {
  // Default locale as it stands before the install, since the last check needs a value from that
  // moment to compare with.
  const QLocale before;
  QTranslator* russian = app::installQtRussian(*qApp);
  ASSERT_NE(russian, nullptr) << "Qt's translations are missing (qt6-translations-l10n)";
  // Seven characters plus CR and LF make the 9 bytes expected in the size column.
  work.write("a.zlt", "20 1 -1\r\n");
  std::filesystem::create_directory("sub");
  std::tm when{};
  // Years count from 1900 and months from 0, so 2 is March; -1 for daylight saving lets mktime
  // work it out for local time.
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 5;
  when.tm_hour = 14;
  when.tm_min = 7;
  when.tm_isdst = -1;
  utimbuf times{std::mktime(&when), std::mktime(&when)};
  ASSERT_EQ(::utime("a.zlt", &times), 0);

  {
    // The inner scope destroys the dialog while the translator is still installed.
    QFileDialog dialog(nullptr, QString(),
                       QString::fromStdString(testing_support::utf8Of(work.path())));
    // The tree view looked up below exists only in Qt's own widget dialog, not in a platform one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    const QString folder = QString::fromStdString(testing_support::utf8Of(work.path()));
    const QModelIndex file = model->index(folder + QStringLiteral("/a.zlt"));
    const QModelIndex sub = model->index(folder + QStringLiteral("/sub"));
    // The model gathers file details in the background, so a size above zero shows that they have
    // arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->size(file) > 0; }, 5000));
    const auto* details = dynamic_cast<app::RussianFileDetails*>(tree->itemDelegate());
    ASSERT_NE(details, nullptr) << "the dialog took the Russian details as it was shown";
    // The type comes straight from the model's data, while size and date are worded by the
    // delegate.
    EXPECT_EQ(sub.siblingAtColumn(2).data().toString(), QStringLiteral("Папка"));
    EXPECT_EQ(details->textOf(file.siblingAtColumn(1)), QStringLiteral("9 байт"));
    EXPECT_EQ(details->textOf(file.siblingAtColumn(3)), QStringLiteral("05.03.2026 14:07"));
    EXPECT_EQ(details->textOf(file.siblingAtColumn(0)), QStringLiteral("a.zlt"));
  }
  QCoreApplication::removeTranslator(russian);
  delete russian;
  EXPECT_EQ(QLocale(), before) << "the other tests keep the locale they had";
}

}  // namespace
