#include "files/task_library.h"

#include <algorithm>

#include "files/fs_path.h"
#include "files/input_file.h"
#include "files/io_error.h"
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

constexpr std::size_t kTaskReadChunk = 4096;

}  // namespace

std::optional<std::size_t> taskLinesLength(std::string_view data) {
  const std::size_t first = data.find('\n');
  if (first == std::string_view::npos) return std::nullopt;
  if (data[0] != '$') return first + 1;
  const std::size_t second = data.find('\n', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  return second + 1;
}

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
  const auto refuse = [&](const std::string& reason) {
    return IoError(lang::utf8ToCp1251("Не удалось открыть файл задачи \"") + name +
                   "\": " + reason);
  };
  std::optional<InputFile> file;
  try {
    file.emplace(fsPath(name));
  } catch (const IoError& e) {
    throw refuse(e.what());
  }
  std::string data;
  while (!taskLinesLength(data)) {
    if (data.size() >= kMaxTaskLinesBytes) {
      throw refuse(lang::utf8ToCp1251("строки задачи длиннее ") +
                   std::to_string(kMaxTaskLinesBytes) + lang::utf8ToCp1251(" байт"));
    }
    const std::size_t chunk = std::min(kTaskReadChunk, kMaxTaskLinesBytes - data.size());
    std::size_t got = 0;
    try {
      got = file->readMore(data, chunk);
    } catch (const IoError& e) {
      throw refuse(e.what());
    }
    if (got == 0) break;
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
