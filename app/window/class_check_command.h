#pragma once
// "Проверить класс…": the class check of check/class_check.h run from the window. The teacher
// chooses the hand-ins' folder and the task; the check runs on a thread of its own while a
// progress box counts the files and can cancel it, and the window keeps answering. The page
// and the gradebook are written into the hand-ins' folder and the page opens in the browser.
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/dialogs/class_check_dialog.h"
#include "check/class_check.h"

class QThread;
class QWidget;

namespace app {

class Dialogs;

class ClassCheckCommand : public QObject {
  Q_OBJECT

 public:
  ClassCheckCommand(QWidget* window, Dialogs& dialogs, ClassCheckPort& port);
  // A check still running is cancelled and waited for: nothing it writes is left half-made.
  ~ClassCheckCommand() override;
  ClassCheckCommand(const ClassCheckCommand&) = delete;
  ClassCheckCommand& operator=(const ClassCheckCommand&) = delete;

  // Asks for the folder and the task (the task chosen in the window offered first) and starts
  // the check; returns at once. While a check runs, its progress box is shown again instead.
  void start(std::optional<std::uint16_t> chosenTask);
  // Starts the check of that choice without asking.
  void startWith(const ClassCheckChoice& choice);
  bool running() const { return thread_ != nullptr; }
  void cancel() { cancelled_ = true; }
  QProgressDialog* progress() const { return progress_; }

  // The page and the gradebook the check of choice writes.
  static std::filesystem::path pageFile(const ClassCheckChoice& choice);
  static std::filesystem::path gradebookFile(const ClassCheckChoice& choice);
  // Where the marks of the gradebook are read: "Оценки.txt" in the class folder, or in the
  // working folder when no class folder is set. Made with the usual marks when missing, so
  // the teacher finds what to change.
  static std::filesystem::path marksFile();

 signals:
  // The check has ended, its outcome told: for tests and measures.
  void finished();

 private:
  void showProgress(std::size_t done, std::size_t total);
  void ended();

  QWidget* window_;
  Dialogs& dialogs_;
  ClassCheckPort& port_;
  QThread* thread_ = nullptr;
  QPointer<QProgressDialog> progress_;
  std::atomic<bool> cancelled_{false};
  std::filesystem::path page_;
  check::ClassCheckResult result_;
  std::vector<std::string> markProblems_;  // UTF-8
};

}  // namespace app
