#pragma once
// The task library: "Zadacha<n>.zl" in the task's folder (files/task_places.h), Windows-1251.
// Line 1 is the task text, or "$" and a picture name in that folder with the text on line 2.
#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

struct TaskContent {
  std::string text;  // Windows-1251
  std::optional<QImage> picture;
};

// "Задачи\Zadacha7.zl" for 7, with "\" as written, while the task lies in the working folder;
// fsPath turns it into a path.
std::string taskFileName(std::uint16_t number);

// A text of several lines: the first is the line every reader shows; each further line follows
// it with this mark in front. A file no Zolt task editor wrote has no such line after its text,
// so it shows its one line as it always did.
inline constexpr std::string_view kTaskTextContinuation = "$>";

// Only the lines a task shows are read, and no more than this of them: the memo shows a few
// hundred characters.
inline constexpr std::size_t kMaxTaskLinesBytes = std::size_t{64} * 1024;

// The length of data's start that holds the lines a task shows: line 1, and line 2 after a
// picture line, each with its LF, then the continuation lines. Nothing while a line needed has
// no end yet in data, or data ends before the next line tells whether it continues the text.
std::optional<std::size_t> taskLinesLength(std::string_view data);

// Reads task number and its picture. Throws IoError naming the file that failed: a file that
// cannot be opened, is not a regular file, or whose lines run past kMaxTaskLinesBytes.
TaskContent readTask(std::uint16_t number);
// The same on the file's bytes, the picture read from folderName (Windows-1251, ending in "\"),
// "Задачи\" when none is given.
TaskContent parseTask(std::string_view data);
TaskContent parseTask(std::string_view data, const std::string& folderName);
// The two lines as readTask reads them, with no picture loaded: the picture's name (empty
// when line 1 is no picture line) and the text.
struct TaskLines {
  std::string picture;  // Windows-1251, as written after "$"
  std::string text;     // Windows-1251
};
TaskLines readTaskLines(std::uint16_t number);
// Only the text.
std::string readTaskText(std::uint16_t number);

// The numbers above the library's 41 whose task files are in the folder teachers' tasks are
// published into, ascending:
// the tasks a teacher added. Names are matched exactly ("Zadacha42.zl", no leading zero).
std::vector<std::uint16_t> addedTaskNumbers(std::uint16_t first, std::uint16_t last);

// The panel's state: the task text, and the picture to show or none for the "Нет картинки"
// look.
struct TaskLook {
  std::string text;  // Windows-1251
  std::optional<QImage> picture;
};

// The three looks of the panel; the window paints each look it is handed.
class TaskPanel {
 public:
  using Show = std::function<void(const TaskLook&)>;
  explicit TaskPanel(Show show);

  // Shows the empty look first, so a failure (rethrown) leaves an empty memo and no picture.
  void loadTask(std::uint16_t number);
  // "Нет задачи": back to the start-up look.
  void showNoTask();

  const TaskLook& look() const { return look_; }
  static TaskLook noTaskLook();

 private:
  void set(TaskLook look);

  Show show_;
  TaskLook look_;
};

}  // namespace files
