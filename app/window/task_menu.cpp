#include "app/window/task_menu.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

#include "app/window/menu_accessibility.h"
#include "check/task_reference.h"
#include "files/task_library.h"
#include "files/task_places.h"
#include "lang/cp1251.h"

namespace app {
namespace {

// Words of a teacher's task shown in its caption, and characters at most.
constexpr int kCaptionWords = 6;
constexpr int kCaptionCharacters = 48;
// A status tip shows one line of the status bar; a screen reader reads the whole.
constexpr int kTipCharacters = 300;
// How long the menu waits for the class folder before it opens with what it read last.
constexpr std::chrono::milliseconds kClassFolderWait{1000};

QString cut(const QString& text, int characters) {
  return text.size() <= characters ? text : text.left(characters - 1).trimmed() + QChar(0x2026);
}

// The task's text as one line, a text of several lines joined by blanks (a caption or a status
// tip shows no line break); nothing when the file cannot be read.
std::optional<QString> taskText(std::uint16_t number) {
  try {
    return QString::fromStdString(lang::cp1251ToUtf8(files::readTaskText(number))).simplified();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void describeLibraryItems(QMenu& tasksMenu) {
  for (std::uint16_t n = check::kFirstTask; n <= check::kLastTask; ++n) {
    QAction* item = tasksMenu.findChild<QAction*>(QStringLiteral("taskAction%1").arg(n));
    if (!item) continue;
    const std::optional<QString> text = taskText(n);
    item->setText(taskCaption(n, text.value_or(QString())));
    if (text && !text->isEmpty()) describeMenuItem(*item, cut(*text, kTipCharacters));
  }
}

void fillAddedTasks(QMenu& added, const std::function<void(std::uint16_t)>& load) {
  added.clear();
  for (const std::uint16_t n :
       files::addedTaskNumbers(check::kLastTask + 1, check::kLastTeacherTask)) {
    const QString text = taskText(n).value_or(QString());
    QAction* item = added.addAction(taskCaption(n, text));
    item->setObjectName(QStringLiteral("taskAction%1").arg(n));
    describeMenuItem(*item, text.isEmpty() ? QStringLiteral("Показать задачу №%1").arg(n)
                                           : cut(text, kTipCharacters));
    QObject::connect(item, &QAction::triggered, &added, [load, n] { load(n); });
  }
  added.menuAction()->setVisible(!added.isEmpty());
}

}  // namespace

QString taskCaption(std::uint16_t number, const QString& text) {
  QString caption = QStringLiteral("Задача №%1").arg(number);
  const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty()) return caption;
  QString start = words.mid(0, kCaptionWords).join(QLatin1Char(' '));
  if (words.size() > kCaptionWords && start.size() < kCaptionCharacters) start += QChar(0x2026);
  // An ampersand would mark a shortcut letter.
  return caption + QStringLiteral(" — ") + cut(start, kCaptionCharacters).replace('&', "&&");
}

void addTaskMenuExtras(QMenu& tasksMenu, QList<QAction*>& lockedDuringRun,
                       const std::function<void(std::uint16_t)>& load) {
  QMenu* added = tasksMenu.addMenu(QStringLiteral("Задачи учителя"));
  added->setObjectName(QStringLiteral("addedTasksMenu"));
  describeMenu(*added, QStringLiteral("Задачи, которые учитель сохранил сам, с номерами после %1")
                           .arg(check::kLastTask));
  lockedDuringRun.append(added->menuAction());
  const auto refresh = [&tasksMenu, added, load] {
    describeLibraryItems(tasksMenu);
    // Over a class folder on a drive that is gone the teachers' tasks stay as last read, so
    // the menu opens at once instead of waiting on the network.
    const std::filesystem::path classFolder = files::taskPlaces().classFolder;
    if (!classFolder.empty() && !files::folderAnswers(classFolder, kClassFolderWait)) return;
    fillAddedTasks(*added, load);
  };
  refresh();
  QObject::connect(&tasksMenu, &QMenu::aboutToShow, added, refresh);
}

}  // namespace app
