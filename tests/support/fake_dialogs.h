#pragma once
// Answers the program's questions from a script and remembers every box it was shown, so
// window and command tests run without a modal loop. Include only where Qt links.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "app/dialogs/dialogs_port.h"

namespace testing_support {

class FakeDialogs : public app::Dialogs {
 public:
  std::deque<bool> answers;  // OK/Cancel answers, in order; an unexpected question fails
  std::deque<app::SaveChangesAnswer> saveAnswers;  // the same for "Сохранить изменения?"
  std::optional<QString> saveChoice;               // what the save dialog returns; nothing: Cancel
  std::optional<QString> openChoice;               // what the open dialog returns; nothing: Cancel
  QStringList questions;
  QStringList errors;
  QStringList proposedNames;
  QStringList filters;
  QStringList information;  // every information box's text
  // What "Сохранить как задачу…" returns the next time it is asked, then nothing (Cancel).
  std::optional<TaskDraft> taskDraft;
  std::vector<std::uint16_t> proposedTasks;
  std::vector<TaskDraft> taskStarts;  // what the dialog started with, each time
  QStringList referenceNotes;
  std::optional<QString> pupilName;     // what the name question returns; nothing: Cancel
  QStringList offeredNames;             // the names it offered
  std::optional<QString> folderChoice;  // what the folder chooser returns; nothing: Cancel
  // The answers "Папка класса…" gets, in turn, while a folder is set.
  std::deque<app::ClassFolderAnswer> classFolderAnswers;

  bool askOkCancel(QWidget*, const QString& text) override {
    return nextAnswer(answers, text, false);
  }
  app::SaveChangesAnswer askSaveChanges(QWidget*, const QString& text) override {
    return nextAnswer(saveAnswers, text, app::SaveChangesAnswer::kCancel);
  }
  void showError(QWidget*, const QString& text) override { errors.push_back(text); }
  std::optional<QString> chooseSaveFile(QWidget*, const QString& proposed,
                                        const QString& filter) override {
    proposedNames.push_back(proposed);
    filters.push_back(filter);
    return saveChoice;
  }
  std::optional<QString> chooseOpenFile(QWidget*, const QString& filter) override {
    filters.push_back(filter);
    return openChoice;
  }
  void showInformation(QWidget*, const QString&, const QString& text) override {
    information.push_back(text);
  }
  std::optional<QString> askPupilName(QWidget*, const QString& current) override {
    offeredNames.push_back(current);
    return pupilName;
  }
  std::optional<QString> chooseFolder(QWidget*, const QString&) override { return folderChoice; }
  app::ClassFolderAnswer askClassFolder(QWidget*, const QString& text) override {
    return nextAnswer(classFolderAnswers, text, app::ClassFolderAnswer::kCancel);
  }
  std::optional<TaskDraft> askNewTask(QWidget*, const TaskDraft& start,
                                      const QString& referenceNote) override {
    proposedTasks.push_back(start.number);
    taskStarts.push_back(start);
    referenceNotes.push_back(referenceNote);
    return std::exchange(taskDraft, std::nullopt);
  }

 private:
  // The question is kept, and the next scripted answer given; with none left the test fails
  // and the question gets asIfCancelled.
  template <typename Answer>
  Answer nextAnswer(std::deque<Answer>& script, const QString& text, Answer asIfCancelled) {
    questions.push_back(text);
    if (script.empty()) {
      ADD_FAILURE() << "unexpected question: " << text.toStdString();
      return asIfCancelled;
    }
    const Answer a = script.front();
    script.pop_front();
    return a;
  }
};

}  // namespace testing_support
