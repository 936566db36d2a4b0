// The lesson without a window: its state changes through commands and is read from it, never
// from a widget.
#include "app/lesson.h"

#include <gtest/gtest.h>

#include "interp/run_command.h"
#include "support/cp.h"

namespace {

using testing_support::cp;

// A run host on the lesson's own world, as the window is one, with no widget anywhere.
class LessonHost : public interp::RunHost {
 public:
  LessonHost() {
    lesson.titleChanged = [this](const std::string& t) { shownTitles.push_back(t); };
  }
  field::World& world() override { return lesson.world(); }
  field::ProgramText& editor() override { return text; }
  void repaintField() override {}
  void setErrorLine(const std::string& line) override { errorLine = line; }
  void setTitle(const std::string& title) override { lesson.setTitle(title); }
  void step() override { lesson.world().step(); }
  void turn() override { lesson.world().turn(); }
  void jump() override { lesson.world().jump(); }
  bool edgeAhead() const override { return lesson.world().edgeAhead(); }

  field::VectorText text;
  app::Lesson lesson{text};
  std::string errorLine;
  std::vector<std::string> shownTitles;
};

TEST(Lesson, StartsNewAndKeepsWhatEachRunCameTo) {
  LessonHost host;
  app::Lesson& lesson = host.lesson;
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
  EXPECT_FALSE(host.shownTitles.empty());
  EXPECT_EQ(host.shownTitles.back(), cp("квадрат"));  // the label is told, never asked

  lesson.setTask(std::uint16_t{20});
  lesson.setSpeed(app::RunSpeed::kSlow);
  lesson.setSaved(false);
  EXPECT_EQ(lesson.task(), 20);
  EXPECT_EQ(lesson.speed(), app::RunSpeed::kSlow);
  EXPECT_FALSE(lesson.saved());
  lesson.forgetLastOutcome();
  EXPECT_EQ(lesson.lastOutcome(), std::nullopt);
}

}  // namespace
