#include "files/task_library.h"

#include "files/io_error.h"
#include "files/settings_file.h"
#include "files/task_picture.h"
#include "lang/cp1251.h"

namespace files {
namespace {

const std::string& taskFolder() {
  static const std::string folder = lang::utf8ToCp1251("Задачи\\");
  return folder;
}

// A line ends at LF, with a CR before it dropped; past the end a line is empty.
std::string readLine(std::string_view data, std::size_t& pos) {
  if (pos >= data.size()) return {};
  std::size_t end = data.find('\n', pos);
  if (end == std::string_view::npos) end = data.size();
  std::string_view line = data.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos = end + 1;
  return std::string(line);
}

}  // namespace

std::string taskFileName(std::uint16_t number) {
  return taskFolder() + "Zadacha" + std::to_string(number) + ".zl";
}

TaskContent parseTask(std::string_view data) {
  std::size_t pos = 0;
  TaskContent task;
  task.text = readLine(data, pos);
  if (!task.text.empty() && task.text[0] == '$') {
    task.picture = loadTaskPicture(taskFolder() + task.text.substr(1));
    task.text = readLine(data, pos);
  }
  return task;
}

TaskContent readTask(std::uint16_t number) {
  const std::string name = taskFileName(number);
  std::string data;
  try {
    data = readWholeFile(name);
  } catch (const IoError& e) {
    throw IoError(lang::utf8ToCp1251("Не удалось открыть файл задачи \"") + name +
                  "\": " + e.what());
  }
  return parseTask(data);
}

TaskPanel::TaskPanel(Show show) : show_(std::move(show)), look_(noTaskLook()) {}

TaskLook TaskPanel::noTaskLook() { return {lang::utf8ToCp1251("Задача не выбрана"), std::nullopt}; }

void TaskPanel::set(TaskLook look) {
  look_ = std::move(look);
  if (show_) show_(look_);
}

void TaskPanel::loadTask(std::uint16_t number) {
  loaded_.reset();
  set(TaskLook{});
  TaskContent task = files::readTask(number);
  set(TaskLook{std::move(task.text), std::move(task.picture)});
  loaded_ = number;
}

void TaskPanel::showNoTask() {
  loaded_.reset();
  set(noTaskLook());
}

}  // namespace files
