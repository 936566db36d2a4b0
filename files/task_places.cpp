/*
 * Decides in which folder a task, its reference solution and handed-in work lie. taskPlacesAtStart
 * works the places out from the settings, setTaskPlaces puts them into one object shared by the
 * whole program, and the path functions consult that object at each call. Tasks above 41 follow
 * the class folder when one is set. Since that folder may be on a network drive that is gone,
 * folderAnswers looks it up on a thread of its own and waits only a limited time.
 */
#include "files/task_places.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "files/fs_path.h"
#include "files/io_error.h"
#include "files/user_settings.h"
#include "lang/cp1251.h"

namespace files {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSettingsSection = "places";
constexpr std::string_view kClassFolderKey = "classFolder";

TaskPlaces& places() {
  static TaskPlaces current;
  return current;
}

bool isTeachersTask(std::uint16_t number) { return number > 41; }

const fs::path& tasksName() {
  static const fs::path name = pathFromUtf8("Задачи");
  return name;
}

const fs::path& referencesName() {
  static const fs::path name = pathFromUtf8("Эталоны");
  return name;
}

// The folder a place's subfolder lies in: the place, or the current folder when it is unset.
fs::path within(const fs::path& place, const fs::path& name) {
  return place.empty() ? name : place / name;
}

std::string cp(const std::string& utf8) { return lang::utf8ToCp1251(utf8); }

}  // namespace

// No lock guards the shared object, so it must not be replaced while another thread reads it.
// References from taskPlaces() show the new values afterwards.
void setTaskPlaces(TaskPlaces next) { places() = std::move(next); }

const TaskPlaces& taskPlaces() { return places(); }

std::filesystem::path taskFolderOf(std::uint16_t number) {
  const TaskPlaces& current = places();
  if (isTeachersTask(number) && !current.classFolder.empty()) {
    return current.classFolder / tasksName();
  }
  return tasksName();
}

std::string taskFolderNameOf(std::uint16_t number) {
  const fs::path folder = taskFolderOf(number);
  // The working folder's name keeps its "\" on every platform. Any other folder ends in the
  // platform's own separator, so on Linux a class folder /srv/class gives "/srv/class/Задачи/".
  if (folder == tasksName()) return cp("Задачи\\");
  return cp(utf8Of(folder)) + static_cast<char>(fs::path::preferred_separator);
}

// 42 is the lowest number isTeachersTask accepts and stands here for all of them.
std::filesystem::path publishedTaskFolder() { return taskFolderOf(42); }

std::filesystem::path referenceFileOf(std::uint16_t number) {
  const TaskPlaces& current = places();
  fs::path place = current.installedData;
  // Unlike the task files, which fall back to the working folder, a teacher's reference falls back
  // to privateData when there is no class folder.
  if (isTeachersTask(number)) {
    place = current.classFolder.empty() ? current.privateData : current.classFolder;
  }
  return within(place, referencesName()) /
         ("Zadacha" + std::to_string(number) + std::string(kReferenceExtension));
}

std::filesystem::path handInFolder() {
  const TaskPlaces& current = places();
  if (current.classFolder.empty()) return {};
  return current.classFolder / pathFromUtf8("Сданные работы");
}

std::string referenceBytesOf(std::string_view projectBytes) {
  std::string bytes(kReferenceMarker);
  bytes += projectBytes;
  return bytes;
}

std::string projectBytesOfReference(std::string_view data, const std::string& fileName) {
  if (!data.starts_with(kReferenceMarker)) {
    throw IoError(cp("Файл \"") + fileName + cp("\" не образец решения задачи"));
  }
  return std::string(data.substr(kReferenceMarker.size()));
}

namespace {

// Folders whose look-up has not come back: each menu opening over a drive that is gone would
// otherwise leave one more thread waiting on it.
struct PendingLookups {
  std::mutex mutex;
  std::set<fs::path> folders;
};

PendingLookups& pendingLookups() {
  static auto* pending = new PendingLookups;  // never destroyed: a look-up may outlive main
  return *pending;
}

}  // namespace

bool folderAnswers(const std::filesystem::path& folder, std::chrono::milliseconds wait) {
  return folderAnswers(folder, wait, [](const fs::path& f) {
    std::error_code ec;
    return fs::is_directory(f, ec);
  });
}

// isFolder runs on a detached thread, possibly after this call has returned, so it must own what
// it uses. It must not throw either, as an exception leaving a thread ends the program.
bool folderAnswers(const std::filesystem::path& folder, std::chrono::milliseconds wait,
                   std::function<bool(const std::filesystem::path&)> isFolder) {
  // The look-up may outlive this call, so what it shares with it is shared, not borrowed.
  struct Answer {
    std::mutex mutex;
    std::condition_variable done;
    bool ready = false;
    bool folder = false;
  };
  PendingLookups& pending = pendingLookups();
  {
    const std::lock_guard lock(pending.mutex);
    // An earlier look-up of the same folder is still out: answer no at once and start no second
    // thread.
    if (!pending.folders.insert(folder).second) return false;
  }
  auto answer = std::make_shared<Answer>();
  try {
    std::thread([answer, folder, isFolder = std::move(isFolder), &pending] {
      // Called with no lock held, since it may block for long and other folders must stay free to
      // be asked about.
      const bool found = isFolder(folder);
      {
        const std::lock_guard lock(pending.mutex);
        // Taken off the list before the answer is given, so a caller that has its answer can ask
        // again at once without being turned away.
        pending.folders.erase(folder);
      }
      const std::lock_guard lock(answer->mutex);
      answer->ready = true;
      answer->folder = found;
      answer->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    const std::lock_guard lock(pending.mutex);
    // Without this the folder would count as pending for good and each later call would return
    // false.
    pending.folders.erase(folder);
    return false;  // no thread to ask with: no answer
  }
  std::unique_lock lock(answer->mutex);
  // The predicate covers an answer that came before the wait began, as well as wake-ups without
  // cause.
  answer->done.wait_for(lock, wait, [&] { return answer->ready; });
  return answer->ready && answer->folder;
}

namespace {

std::string unquoted(std::string value) {
  // The size test keeps a lone quote from being taken for both the opening and the closing one.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::filesystem::path configuredClassFolder(const std::filesystem::path& userSettings,
                                            const std::filesystem::path& systemSettings) {
  for (const fs::path& file : {userSettings, systemSettings}) {
    if (file.empty()) continue;
    // The user's own key wins even when empty: a teacher may turn the room's folder off.
    if (auto value = readUserSetting(file, kSettingsSection, kClassFolderKey)) {
      return pathFromUtf8(unquoted(*value));
    }
  }
  return {};
}

// Letters outside Windows-1251 do not survive the way there and back. Such a folder cannot be
// used, because taskFolderNameOf passes its name on in that encoding.
bool hasCp1251Form(const std::filesystem::path& folder) {
  const std::string utf8 = utf8Of(folder);
  return lang::cp1251ToUtf8(lang::utf8ToCp1251(utf8)) == utf8;
}

std::string unreachableClassFolderNote(const std::filesystem::path& folder) {
  return cp("Папка класса \"" + utf8Of(folder) +
            "\" недоступна (сетевой диск не подключён или папки нет). Задачи учителя "
            "берутся из рабочей папки, а сдать работу пока нельзя. Когда папка появится, "
            "запустите программу снова.");
}

// note is written only when a configured class folder is turned down; classFolder then stays empty
// and the other two places still hold.
TaskPlaces taskPlacesAtStart(const UserPlaces& user, std::string& note) {
  TaskPlaces result{user.installedData, user.privateData, {}};
  const fs::path classFolder = configuredClassFolder(user.settingsFile, user.systemSettingsFile);
  if (classFolder.empty()) return result;
  if (!hasCp1251Form(classFolder)) {
    note = cp("Папку \"" + utf8Of(classFolder) +
              "\" нельзя сделать папкой класса: в её имени есть буквы, которых нет в "
              "кодировке Windows-1251. Задачи учителя берутся из рабочей папки.");
    return result;
  }
  if (folderAnswers(classFolder)) {
    result.classFolder = classFolder;
  } else {
    note = unreachableClassFolderNote(classFolder);
  }
  return result;
}

bool storeClassFolder(const std::filesystem::path& userSettings,
                      const std::filesystem::path& folder) {
  // Stored as UTF-8, because configuredClassFolder turns the value back with pathFromUtf8.
  return writeUserSetting(userSettings, kSettingsSection, kClassFolderKey, utf8Of(folder));
}

}  // namespace files
