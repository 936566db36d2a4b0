/*
 * Turns a task number into the text and picture that the panel shows. readTaskStart reads the file
 * in chunks until taskLinesLength sees the end of the shown lines, splitTask parts a picture line
 * from the text, and parseTask loads the picture. taskLinesLength and splitTask must agree on what
 * a picture line and a continuation line are, because the first decides how many bytes the second
 * gets.
 */
#include "files/task_library.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/fs_path.h"
#include "files/input_file.h"
#include "files/io_error.h"
#include "files/project_file.h"
#include "files/task_picture.h"
#include "files/task_places.h"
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
  // One past the end of data when the last line has no LF; the check at the top and the clamp in
  // readText allow for that.
  pos = end + 1;
  return std::string(line);
}

// The task text: the shown line, and the continuation lines after it joined by "\n".
std::string readText(std::string_view data, std::size_t& pos) {
  std::string text = readLine(data, pos);
  // The clamp is needed because substr throws when its start lies past the end.
  while (data.substr(std::min(pos, data.size())).starts_with(kTaskTextContinuation)) {
    text += '\n';
    text += readLine(data, pos).substr(kTaskTextContinuation.size());
  }
  return text;
}

constexpr std::size_t kTaskReadChunk = 4096;

}  // namespace

std::optional<std::size_t> taskLinesLength(std::string_view data) {
  const std::size_t first = data.find('\n');
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t end = first + 1;
  if (data[0] == '$') {
    const std::size_t second = data.find('\n', end);
    if (second == std::string_view::npos) return std::nullopt;
    end = second + 1;
  }
  // With "$a.bmp\nOne\n$>Two\nX", where \n is one LF, end is 7 after the picture line, 11 after
  // the text and 17 after the continuation. "X" cannot begin the mark, so 17 is returned.
  for (;;) {
    const std::string_view rest = data.substr(end);
    if (rest.size() < kTaskTextContinuation.size()) {
      // Too few bytes to tell: nothing at all or a lone "$" may still grow into "$>", so the
      // caller has to read on.
      if (kTaskTextContinuation.starts_with(rest)) return std::nullopt;
      return end;
    }
    if (!rest.starts_with(kTaskTextContinuation)) return end;
    const std::size_t next = data.find('\n', end);
    if (next == std::string_view::npos) return std::nullopt;
    end = next + 1;
  }
}

std::string taskFileName(std::uint16_t number) {
  return taskFolderNameOf(number) + "Zadacha" + std::to_string(number) + ".zl";
}

namespace {

// Line 1 and the text: a picture line when line 1 starts with "$".
struct SplitTask {
  std::optional<std::string> picture;
  std::string text;
};

SplitTask splitTask(std::string_view data) {
  std::size_t pos = 0;
  const std::string first = readLine(data, pos);
  if (first.empty() || first[0] != '$') pos = 0;
  SplitTask split;
  if (pos != 0) split.picture = first.substr(1);
  split.text = readText(data, pos);
  return split;
}

}  // namespace

TaskContent parseTask(std::string_view data) { return parseTask(data, taskFolder()); }

TaskContent parseTask(std::string_view data, const std::string& folderName) {
  SplitTask split = splitTask(data);
  TaskContent task;
  if (split.picture) task.picture = loadTaskPicture(folderName + *split.picture);
  task.text = std::move(split.text);
  return task;
}

namespace {

// The lines a task shows, with at most kMaxTaskLinesBytes read.
std::string readTaskStart(std::uint16_t number) {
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
    // Never asks for more than the limit has left: 16 full chunks of 4096 reach 65536 bytes, and
    // if the lines still have no end there, the task is refused.
    const std::size_t chunk = std::min(kTaskReadChunk, kMaxTaskLinesBytes - data.size());
    std::size_t got = 0;
    try {
      got = file->readMore(data, chunk);
    } catch (const IoError& e) {
      throw refuse(e.what());
    }
    // End of file. A last line without LF, or text with nothing after it, leaves taskLinesLength
    // undecided, so all the data is then taken as the task's lines.
    if (got == 0) break;
  }
  return cp1251TextOfFile(
      std::string_view(data).substr(0, taskLinesLength(data).value_or(data.size())), name);
}

}  // namespace

TaskContent readTask(std::uint16_t number) {
  return parseTask(readTaskStart(number), taskFolderNameOf(number));
}

TaskLines readTaskLines(std::uint16_t number) {
  SplitTask split = splitTask(readTaskStart(number));
  return {split.picture.value_or(std::string()), std::move(split.text)};
}

std::string readTaskText(std::uint16_t number) { return readTaskLines(number).text; }

// A folder that cannot be listed gives an empty list, not an error.
std::vector<std::uint16_t> addedTaskNumbers(std::uint16_t first, std::uint16_t last) {
  std::vector<std::uint16_t> found;
  const std::filesystem::path folder = publishedTaskFolder();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = utf8Of(it->path().filename());
    if (!name.starts_with("Zadacha") || !name.ends_with(".zl")) continue;
    // "Zadacha" has 7 characters and ".zl" has 3, so "Zadacha42.zl" leaves "42". The two cannot
    // overlap, so the length never goes below 0.
    const std::string_view digits = std::string_view(name).substr(7, name.size() - 7 - 3);
    if (digits.empty() || digits.size() > 3 || digits[0] == '0') continue;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    // At most three digits get here, so stoi cannot overflow and the number fits 16 bits.
    const int n = std::stoi(std::string(digits));
    if (n >= first && n <= last) found.push_back(static_cast<std::uint16_t>(n));
  }
  // A directory is listed in no particular order.
  std::sort(found.begin(), found.end());
  return found;
}

TaskPanel::TaskPanel(Show show) : show_(std::move(show)), look_(noTaskLook()) {}

TaskLook TaskPanel::noTaskLook() { return {lang::utf8ToCp1251("Задача не выбрана"), std::nullopt}; }

// look_ is stored before the callback runs, so look() already gives the new state inside it. An
// empty callback is allowed.
void TaskPanel::set(TaskLook look) {
  look_ = std::move(look);
  if (show_) show_(look_);
}

void TaskPanel::loadTask(std::uint16_t number) {
  set(TaskLook{});
  TaskContent task = files::readTask(number);
  set(TaskLook{std::move(task.text), std::move(task.picture)});
}

void TaskPanel::showNoTask() { set(noTaskLook()); }

}  // namespace files
