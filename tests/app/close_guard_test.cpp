// Closing the main window with changed program text asks whether to save it.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/lesson/run_speed.h"
#include "main_window_fixture.h"
#include "support/window_controls.h"

namespace {

using app::SaveChangesAnswer;

const QString kQuestion = QStringLiteral("Сохранить изменения?");

// True when the window accepted the close.
bool closeAccepted(app::MainWindow& form) {
  QCloseEvent event;
  QCoreApplication::sendEvent(&form, &event);
  return event.isAccepted();
}

TEST(CloseGuard, UnchangedWorkClosesAtOnce) {
  // After start-up, a new program, a save and a load the text matches what the pupil has.
  testing_support::MainWindow w("25 1");
  app::MainWindow& form = *w.form;
  EXPECT_TRUE(closeAccepted(form));
  form.step();
  w.dialogs.answers = {true};
  form.newProgram();
  EXPECT_TRUE(closeAccepted(form));
  form.step();
  w.dialogs.saveChoice = QString::fromStdString(
      testing_support::utf8Of(w.dir.path() / testing_support::u8path("a.zlt")));
  form.saveAs();
  EXPECT_TRUE(closeAccepted(form));
  w.dialogs.answers = {true};
  w.dialogs.openChoice = w.dialogs.saveChoice;
  form.load();  // manual mode: the load replays the program, which records nothing again
  form.finishRunNow();
  EXPECT_TRUE(closeAccepted(form));
  EXPECT_TRUE(w.dialogs.questions.filter(kQuestion).isEmpty());
}

TEST(CloseGuard, ChangedWorkAsksAndTheAnswerDecides) {
  struct Case {
    const char* what;
    SaveChangesAnswer answer;
    std::optional<QString> saveChoice;  // the save dialog's answer for the unnamed project
    bool closes;
    bool saved;
  };
  const Case cases[] = {
      {"cancel", SaveChangesAnswer::kCancel, std::nullopt, false, false},
      {"discard", SaveChangesAnswer::kDiscard, std::nullopt, true, false},
      {"save", SaveChangesAnswer::kSave, QStringLiteral("saved.zlt"), true, true},
      {"save, then cancel the file dialog", SaveChangesAnswer::kSave, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::MainWindow w("25 1");
    app::MainWindow& form = *w.form;
    form.turn();  // recording in manual mode changes the text
    ASSERT_TRUE(form.programChanged());
    w.dialogs.saveAnswers = {c.answer};
    if (c.saveChoice) {
      w.dialogs.saveChoice = QString::fromStdString(
          testing_support::utf8Of(w.dir.path() / c.saveChoice->toStdString()));
    }
    EXPECT_EQ(closeAccepted(form), c.closes);
    EXPECT_EQ(w.dialogs.questions, QStringList{kQuestion});
    EXPECT_EQ(std::filesystem::exists(w.dir.path() / "saved.zlt"), c.saved);
    if (c.saved) {
      EXPECT_NE(w.dir.read("saved.zlt").find("\r\n"), std::string::npos);
      EXPECT_FALSE(form.programChanged());
    }
  }
}

TEST(CloseGuard, TypingAndUndoAreChangesToo) {
  testing_support::MainWindow w("25 2");
  app::MainWindow& form = *w.form;
  ui::programEditor(form)->appendPlainText(QStringLiteral("шаг"));
  w.dialogs.saveAnswers = {SaveChangesAnswer::kCancel};
  EXPECT_FALSE(closeAccepted(form));

  testing_support::MainWindow manual("25 1");
  manual.form->step();
  manual.form->programMatchesFile();
  manual.form->undoLastCommand();
  manual.form->finishRunNow();
  EXPECT_TRUE(manual.form->programChanged());
}

// A close during a run stops the run first; the question comes once it has stopped.
TEST(CloseGuard, ACloseDuringARunAsksAfterTheRunHasStopped) {
  testing_support::MainWindow w("25 2", true);
  app::MainWindow& form = *w.form;
  form.setRunSpeed(app::RunSpeed::kSlow);
  ui::programEditor(form)->setPlainText(
      QStringLiteral("программа 1\nначало\nПока впереди не край повторять\nнц\nшаг\nкц"));
  ui::programEditor(form)->appendPlainText(QStringLiteral("конец"));  // as if typed: a change
  bool askedDuringRun = false;
  w.dialogs.saveAnswers = {SaveChangesAnswer::kDiscard};
  form.runProgram();
  ASSERT_TRUE(form.running());  // held until the window's clock ticks
  form.close();
  askedDuringRun = !w.dialogs.questions.isEmpty() && form.running();
  EXPECT_FALSE(askedDuringRun);
  EXPECT_FALSE(form.running());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(w.dialogs.questions, QStringList{kQuestion});
  EXPECT_TRUE(w.dialogs.information.isEmpty());
}

}  // namespace
