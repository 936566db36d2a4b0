// The lesson without a window: its state changes through commands and is read from it, never
// from a widget.
#include "app/lesson.h"

#include <gtest/gtest.h>

#include "app/lesson_host.h"
#include "interp/run.h"
#include "interp/run_command.h"
#include "support/cp.h"

namespace {

using testing_support::cp;

// What a window would show, recorded: the lesson tells it, it never asks.
class RecordedView : public app::LessonView {
 public:
  void fieldRedrawn() override { ++redraws; }
  void executorMoved() override { ++moves; }
  void errorLineChanged(const std::string& text) override { errorLines.push_back(text); }
  void faultEntryChanged(std::optional<std::uint16_t> entry) override { faultEntry = entry; }

  int redraws = 0;
  int moves = 0;
  std::vector<std::string> errorLines;
  std::optional<std::uint16_t> faultEntry;
};

// The lesson and its host as the window holds them, with no widget anywhere.
struct LessonHost {
  LessonHost() {
    lesson.titleChanged = [this](const std::string& t) { shownTitles.push_back(t); };
  }
  field::VectorText text;
  app::Lesson lesson{text};
  RecordedView view;
  app::LessonHost host{lesson, text, view};
  std::vector<std::string> shownTitles;
};

TEST(Lesson, StartsNewAndKeepsWhatEachRunCameTo) {
  LessonHost lessonHost;
  app::Lesson& lesson = lessonHost.lesson;
  app::LessonHost& host = lessonHost.host;
  EXPECT_EQ(lesson.title(), cp("Новый проект"));
  EXPECT_TRUE(lesson.saved());
  EXPECT_EQ(lesson.task(), std::nullopt);
  EXPECT_EQ(lesson.lastOutcome(), std::nullopt);

  interp::RunState state;
  interp::loadLines(host, state, {25, field::WorkingMode::kProgram},
                    {cp("программа квадрат"), cp("начало"), cp("шаг"), cp("шаг"), cp("конец")});
  interp::Run run(host, state);
  interp::finishRun(run);
  lesson.setLastOutcome(run.outcome());
  ASSERT_TRUE(lesson.lastOutcome());
  EXPECT_TRUE(lesson.lastOutcome()->clean());
  EXPECT_EQ(lesson.lastOutcome()->executor.x, 75);
  EXPECT_EQ(lesson.title(), cp("квадрат"));
  EXPECT_FALSE(lessonHost.shownTitles.empty());
  EXPECT_EQ(lessonHost.shownTitles.back(), cp("квадрат"));  // the label is told, never asked
  EXPECT_EQ(lessonHost.view.moves, 2);                      // one arrow per command
  EXPECT_GE(lessonHost.view.redraws, 1);                    // the cleared field at the start

  lesson.setTask(std::uint16_t{20});
  lesson.setSpeed(app::RunSpeed::kSlow);
  lesson.setSaved(false);
  EXPECT_EQ(lesson.task(), 20);
  EXPECT_EQ(lesson.speed(), app::RunSpeed::kSlow);
  EXPECT_FALSE(lesson.saved());
  lesson.forgetLastOutcome();
  EXPECT_EQ(lesson.lastOutcome(), std::nullopt);
}

// A run of the lesson stopped after its first step, and one that fails its syntax check: what the
// window would show comes from the lesson's host, with the line at fault named.
TEST(Lesson, ARunStoppedOrRefusedTellsTheViewItsMessageAndLine) {
  LessonHost l;
  interp::RunState state;
  interp::loadLines(
      l.host, state, {25, field::WorkingMode::kProgram},
      {cp("программа п"), cp("начало"), cp("шаг"), cp("шаг"), cp("шаг"), cp("конец")});
  interp::Run run(l.host, state);
  for (int i = 0; i < 3; ++i) run.advance();  // the header, "начало", one step
  run.stop();
  EXPECT_TRUE(run.outcome().stoppedByPupil());
  EXPECT_EQ(l.view.moves, 1);
  ASSERT_FALSE(l.view.errorLines.empty());
  EXPECT_EQ(l.view.errorLines.back(), l.host.errorLine());
  EXPECT_TRUE(l.host.errorLine().starts_with(cp("[Ошибка 21]"))) << l.host.errorLine();
  EXPECT_EQ(l.view.faultEntry, run.outcome().faultEntry);

  interp::loadLines(l.host, state, {25, field::WorkingMode::kProgram},
                    {cp("программа п"), cp("начало"), cp("шагни"), cp("конец")});
  interp::Run refused(l.host, state);
  EXPECT_TRUE(refused.finished());
  EXPECT_EQ(l.view.errorLines.back(), refused.outcome().errorLine);
  EXPECT_EQ(l.view.faultEntry, std::optional<std::uint16_t>{2});
  EXPECT_EQ(l.lesson.world().penPos(), QPoint(25, 375));  // nothing ran
}

}  // namespace
