#pragma once
// Answers the program's questions from a script and remembers every box it was shown.
#include <QString>
#include <QStringList>
#include <deque>

#include "app/dialogs.h"

namespace testing_support {

class FakeDialogs : public app::Dialogs {
 public:
  std::deque<bool> answers;             // next answers to OK/Cancel questions; empty: OK
  QStringList files;  // next chosen files; an empty name or none left: cancel
  QStringList questions;
  QStringList errors;
  QStringList proposedNames;

  bool askOkCancel(QWidget*, const QString& text) override {
    questions << text;
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void showError(QWidget*, const QString& text) override { errors << text; }
  std::optional<QString> chooseSaveFile(QWidget*, const QString& proposed, const QString&) override {
    proposedNames << proposed;
    return next();
  }
  std::optional<QString> chooseOpenFile(QWidget*, const QString&) override { return next(); }

 private:
  std::optional<QString> next() {
    const QString f = files.isEmpty() ? QString() : files.takeFirst();
    if (f.isEmpty()) return std::nullopt;
    return f;
  }
};

}  // namespace testing_support
