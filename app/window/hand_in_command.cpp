/*
 * Hands a pupil's work in to the class folder and lets the teacher set, change or drop that
 * folder. The two commands meet in the task places: chooseClassFolder changes them for the running
 * program and then stores the folder in the user's settings, while handInWork asks for the hand-in
 * folder anew at each call, so a change counts at once. Neither returns a result; the outcome is
 * told in a dialog, and a cancelled question ends the command without one.
 */
#include "app/window/hand_in_command.h"

#include <QDir>
#include <QString>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/dialogs/dialogs_port.h"
#include "files/fs_path.h"
#include "files/hand_in.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "files/task_places.h"
#include "files/user_places.h"
#include "files/user_settings.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPupilSection = "pupil";
constexpr std::string_view kPupilKey = "name";

QString shown(const fs::path& path) {
  return QDir::toNativeSeparators(QString::fromStdString(files::utf8Of(path)));
}

QString rememberedName() {
  const auto name = files::readUserSetting(files::userSettingsFile(), kPupilSection, kPupilKey);
  return name ? QString::fromStdString(*name) : QString();
}

}  // namespace

void handInWork(QWidget* parent, Dialogs& dialogs, const std::string& projectBytes,
                std::optional<std::uint16_t> task) {
  // Looked up before the name is asked: when the path is empty there is nowhere to hand in, and
  // the pupil is spared a useless question.
  const fs::path folder = files::handInFolder();
  if (folder.empty()) {
    dialogs.showInformation(
        parent, QStringLiteral("Сдать работу"),
        QStringLiteral("Папка класса не задана, поэтому работу некуда сдать. Учитель задаёт её "
                       "в меню «Задачи» → «Папка класса…», администратор — для всего класса в "
                       "общих настройках Zolt. Пока сохраните работу командой «Сохранить»."));
    return;
  }
  // Asked each time with the remembered name offered: pupils who share a computer's account
  // must not hand in under the one before them.
  const std::optional<QString> name = dialogs.askPupilName(parent, rememberedName());
  if (!name) return;
  // Trimmed once for both uses: " Анна " is remembered and handed in as "Анна".
  const std::string pupil = name->trimmed().toStdString();
  // Remembered before the hand-in, so a failed attempt still offers the name next time.
  files::writeUserSetting(files::userSettingsFile(), kPupilSection, kPupilKey, pupil);
  try {
    const fs::path file = files::handInProject(folder, pupil, task, projectBytes);
    QString text = QStringLiteral("Работа сдана: %1").arg(shown(file));
    if (!task) {
      text += QStringLiteral("\nЗадача не была выбрана: учитель увидит работу без номера задачи.");
    }
    dialogs.showInformation(parent, QStringLiteral("Сдать работу"), text);
  } catch (const files::IoError& e) {
    // The added text begins with a full stop, so the error's own text is expected to come without
    // one. Exceptions of other types pass on to the caller.
    dialogs.showError(parent, files::toQString(e.what()) +
                                  QStringLiteral(". Работа не сдана, но она не потеряна: она "
                                                 "осталась в окне, её можно сохранить (F1)."));
  }
}

namespace {

// The teacher's way back to working without a class folder: kept in the user's zolt.ini as an
// empty value, which also turns off a folder the room's zolt.ini gives.
void dropClassFolder(QWidget* parent, Dialogs& dialogs) {
  // The places are copied, changed and set back whole, so the others stay as they were. The
  // running program drops the folder first; if the setting cannot be stored, only the text gains a
  // warning.
  files::TaskPlaces places = files::taskPlaces();
  places.classFolder.clear();
  files::setTaskPlaces(places);
  QString text = QStringLiteral(
      "Папка класса больше не используется. Задачи учителя берутся из рабочей папки, "
      "а сдать работу нельзя, пока папка класса не выбрана снова.");
  if (!files::storeClassFolder(files::userSettingsFile(), {})) {
    text += QStringLiteral(
        "\nНастройку не удалось записать в zolt.ini: после перезапуска папка класса "
        "будет прежней.");
  }
  dialogs.showInformation(parent, QStringLiteral("Папка класса"), text);
}

}  // namespace

void chooseClassFolder(QWidget* parent, Dialogs& dialogs) {
  fs::path current = files::taskPlaces().classFolder;
  // A folder that did not answer at start is still the one set, and may be turned off too.
  if (current.empty()) {
    current = files::configuredClassFolder(files::userSettingsFile(), files::systemSettingsFile());
  }
  // With no folder set there is nothing to drop, so the folder chooser opens directly.
  if (!current.empty()) {
    const QString question =
        QStringLiteral(
            "Папка класса: \"%1\".\nВыбрать другую папку или работать без папки "
            "класса?")
            .arg(shown(current));
    switch (dialogs.askClassFolder(parent, question)) {
      case ClassFolderAnswer::kCancel: return;
      case ClassFolderAnswer::kNone: dropClassFolder(parent, dialogs); return;
      case ClassFolderAnswer::kChooseAnother: break;
    }
  }
  const std::optional<QString> chosen =
      dialogs.chooseFolder(parent, current.empty() ? QString() : shown(current));
  if (!chosen) return;
  const fs::path folder = files::toPath(*chosen);
  // Both checks come before any change, so a refused folder leaves the current one in force. A
  // name such as "日本" has no Windows-1251 form and stops here.
  if (!files::hasCp1251Form(folder)) {
    dialogs.showError(parent, QStringLiteral("Папку \"%1\" нельзя сделать папкой класса: в её "
                                             "имени есть буквы, которых нет в кодировке "
                                             "Windows-1251. Выберите другую папку.")
                                  .arg(shown(folder)));
    return;
  }
  if (!files::folderAnswers(folder)) {
    dialogs.showError(parent, files::toQString(files::unreachableClassFolderNote(folder)));
    return;
  }
  files::TaskPlaces places = files::taskPlaces();
  places.classFolder = folder;
  // Set before the loop: the calls there take no folder and must already see the new one.
  files::setTaskPlaces(places);
  // The three places made where the teacher may, so the administrator can set their rights.
  for (const fs::path& place : {files::publishedTaskFolder(),
                                files::referenceFileOf(42).parent_path(), files::handInFolder()}) {
    // With an error code, a folder that cannot be made throws nothing and the next one is still
    // tried; one that already exists is no error.
    std::error_code ec;
    fs::create_directories(place, ec);
  }
  // All four paths go into one arg call: chained calls would also replace a "%2" inside a folder's
  // own name. The 42 only yields a file path whose parent folder is shown.
  QString text =
      QStringLiteral(
          "Папка класса: %1\nЗадачи учителя публикуются в \"%2\", их образцы решений "
          "хранятся в \"%3\" (закройте эту папку от учеников), сданные работы "
          "попадают в \"%4\".")
          .arg(shown(folder), shown(files::publishedTaskFolder()),
               shown(files::referenceFileOf(42).parent_path()), shown(files::handInFolder()));
  if (!files::storeClassFolder(files::userSettingsFile(), folder)) {
    text += QStringLiteral(
        "\nНастройку не удалось записать в zolt.ini: после перезапуска "
        "папку класса придётся выбрать снова.");
  }
  dialogs.showInformation(parent, QStringLiteral("Папка класса"), text);
}

}  // namespace app
