// The lesson without a window, driven on a hand clock: each command answers with a refusal or
// nothing, a held run moves only when the clock ticks, and what a window would show is told to
// a recorded view, never read back from one.
#include "app/lesson/lesson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/cp.h"
#include "support/hand_clock.h"
#include "support/library.h"
#include "support/work_dir.h"

namespace {

using app::Lesson;
using app::Refusal;
using app::RunPhase;
using app::RunSpeed;
using testing_support::cp;

class RecordedView : public app::LessonView {
 public:
  void fieldRedrawn() override { ++redraws; }
  void executorMoved() override { ++moves; }
  void stateChanged(const app::LessonState& state, app::Changes changes) override {
    if ((changes & app::kTitleChanged) != 0U) titles.push_back(state.title);
    if ((changes & app::kRunningEntryChanged) != 0U) entries.push_back(state.runningEntry);
  }
  void answered(const app::Answer& answer) override { answers.push_back(answer); }

  int redraws = 0;
  int moves = 0;
  std::vector<std::string> titles;
  std::vector<std::optional<std::uint16_t>> entries;
  std::vector<app::Answer> answers;
};

std::vector<std::string> cpLines(std::initializer_list<const char*> utf8) {
  std::vector<std::string> lines;
  for (const char* line : utf8) lines.push_back(cp(line));
  return lines;
}

// A lesson with its text, its clock and its view, in a folder of its own.
struct LessonOnAHandClock {
  testing_support::WorkDir dir;
  field::VectorText text;
  testing_support::HandClock clock;
  RecordedView view;
  Lesson lesson{text, clock, view};

  void load(std::uint16_t cellSize, field::WorkingMode mode,
            std::initializer_list<const char*> lines) {
    ASSERT_EQ(lesson.load(
                  [=] {
                    return field::Settings{cellSize, mode};
                  },
                  cpLines(lines)),
              std::nullopt);
  }
  void program(std::initializer_list<const char*> lines) {
    load(25, field::WorkingMode::kProgram, lines);
  }
  const app::LessonState& state() const { return lesson.state(); }
};

bool refusedForTheRun(const app::Refused& refused) {
  return refused && refused->reason == Refusal::Reason::kRunHeld;
}

TEST(Lesson, ARunIsHeldUntilTheClockTicksAndAtFullSpeedOneTickRunsItOut) {
  LessonOnAHandClock l;
  EXPECT_EQ(l.state().title, cp("Новый проект"));
  EXPECT_TRUE(l.state().saved);
  EXPECT_EQ(l.state().task, std::nullopt);
  l.program({"программа квадрат", "начало", "шаг", "шаг", "конец"});

  EXPECT_EQ(l.lesson.run(), std::nullopt);
  EXPECT_TRUE(l.state().running());  // held, not run inside the call
  EXPECT_EQ(l.state().lastOutcome, std::nullopt);
  EXPECT_EQ(l.clock.waiting(), 0);
  EXPECT_EQ(l.clock.runOut(), 1);  // no time passes within a tick: one slice runs it all
  EXPECT_FALSE(l.state().running());
  ASSERT_TRUE(l.state().lastOutcome);
  EXPECT_TRUE(l.state().lastOutcome->clean());
  EXPECT_EQ(l.lesson.world().penPos(), QPoint(75, 375));
  EXPECT_EQ(l.state().title, cp("квадрат"));
  ASSERT_FALSE(l.view.titles.empty());
  EXPECT_EQ(l.view.titles.back(), cp("квадрат"));  // told, never asked
  EXPECT_EQ(l.view.moves, 3);                      // the reset's arrow and one per step
  EXPECT_GE(l.view.redraws, 1);                    // the cleared field at the start
  ASSERT_TRUE(l.state().trace);
  EXPECT_EQ(l.state().executedLines, l.state().trace->lineCount());
}

TEST(Lesson, AtFastEachTickRunsOneLineAndAStopIsFault21AtTheEntryAboutToRun) {
  LessonOnAHandClock l;
  l.program({"программа п", "начало", "шаг", "шаг", "шаг", "шаг", "конец"});
  l.lesson.setSpeed(RunSpeed::kFast);
  ASSERT_EQ(l.lesson.run(), std::nullopt);
  EXPECT_EQ(l.clock.waiting(), app::lineDelayMs(RunSpeed::kFast));
  EXPECT_EQ(l.state().runningEntry, 0);  // the header, about to run
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(l.clock.tick());
  // The header, "начало" and one step have run; the second step is next.
  EXPECT_EQ(l.state().runningEntry, 3);
  EXPECT_EQ(l.lesson.world().penPos(), QPoint(50, 375));
  ASSERT_TRUE(l.clock.tick());
  EXPECT_EQ(l.state().runningEntry, 4);
  l.lesson.stop();

  EXPECT_FALSE(l.state().running());
  EXPECT_EQ(l.clock.waiting(), std::nullopt);
  EXPECT_EQ(l.state().error.kind, 21);
  EXPECT_EQ(l.state().error.entry, 4);
  EXPECT_TRUE(l.state().error.text.starts_with(cp("[Ошибка 21]"))) << l.state().error.text;
  ASSERT_TRUE(l.state().lastOutcome);
  EXPECT_TRUE(l.state().lastOutcome->stoppedByPupil());
  EXPECT_EQ(l.state().runningEntry, std::nullopt);
  EXPECT_EQ(l.lesson.world().penPos(), QPoint(75, 375));
}

TEST(Lesson, AnErrorIsAValueWithItsNumberAndEntryAndNoRunIsHeldForIt) {
  LessonOnAHandClock l;
  l.program({"программа п", "начало", "шагни", "конец"});
  EXPECT_EQ(l.lesson.run(), std::nullopt);
  EXPECT_FALSE(l.state().running());
  EXPECT_FALSE(l.state().error.text.empty());
  EXPECT_EQ(l.state().error.entry, 2);
  ASSERT_TRUE(l.state().error.kind);
  EXPECT_TRUE(
      l.state().error.text.starts_with(cp("[Ошибка ") + std::to_string(*l.state().error.kind)));
  EXPECT_EQ(l.lesson.world().penPos(), QPoint(25, 375));  // nothing ran
}

// Every command that changes the lesson is refused in one place while a run is held, and the
// run goes on undisturbed.
TEST(Lesson, EveryCommandIsRefusedWhileARunIsHeld) {
  LessonOnAHandClock l;
  l.program({"программа п", "начало", "шаг", "шаг", "конец"});
  l.lesson.setSpeed(RunSpeed::kSlow);
  ASSERT_EQ(l.lesson.run(), std::nullopt);
  ASSERT_TRUE(l.clock.tick());
  const std::vector<std::string> text = l.text.lines();
  const QPoint at = l.lesson.world().penPos();
  const std::pair<const char*, std::function<app::Refused()>> commands[] = {
      {"run", [&] { return l.lesson.run(); }},
      {"undo", [&] { return l.lesson.undo(); }},
      {"check", [&] { return l.lesson.check(); }},
      {"step", [&] { return l.lesson.press(Lesson::Button::kStep); }},
      {"turn", [&] { return l.lesson.press(Lesson::Button::kTurn); }},
      {"jump", [&] { return l.lesson.press(Lesson::Button::kJump); }},
      {"reset",
       [&] {
         return l.lesson.reset([] { return field::Settings{10, field::WorkingMode::kManual}; });
       }},
      {"load",
       [&] {
         return l.lesson.load([] { return field::Settings{10, field::WorkingMode::kManual}; }, {});
       }},
      {"task", [&] { return l.lesson.chooseTask(std::uint16_t{3}); }},
      {"no task", [&] { return l.lesson.chooseTask(std::nullopt); }},
      {"timeline", [&] { return l.lesson.goToPosition(0); }},
      {"mode", [&] { return l.lesson.setWorkingMode(field::WorkingMode::kManual); }},
      {"the window's own", [&] { return l.lesson.admit(); }},
  };
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(refusedForTheRun(command()));
    EXPECT_TRUE(l.state().running());
    EXPECT_EQ(l.text.lines(), text);
    EXPECT_EQ(l.lesson.world().penPos(), at);
    EXPECT_EQ(l.lesson.world().workingMode(), field::WorkingMode::kProgram);
    EXPECT_EQ(l.state().task, std::nullopt);
  }
  l.lesson.textEdited();  // a run's own recording: the trace it grows stays
  EXPECT_TRUE(l.state().trace);
  l.lesson.stop();
  EXPECT_EQ(l.lesson.press(Lesson::Button::kTurn), std::nullopt);
}

// Undo, a replay and a check never wait for the chosen pace.
TEST(Lesson, UndoAtSlowFinishesInOneTickBurst) {
  for (const RunSpeed speed : {RunSpeed::kSlow, RunSpeed::kStepByStep}) {
    SCOPED_TRACE(static_cast<int>(speed));
    LessonOnAHandClock l;
    l.load(25, field::WorkingMode::kManual, {"программа п", "начало", "конец"});
    l.lesson.setSpeed(speed);
    for (int i = 0; i < 4; ++i) ASSERT_EQ(l.lesson.press(Lesson::Button::kTurn), std::nullopt);
    ASSERT_EQ(l.lesson.press(Lesson::Button::kStep), std::nullopt);
    EXPECT_EQ(l.text.count(), 8);
    ASSERT_EQ(l.lesson.undo(), std::nullopt);
    EXPECT_TRUE(l.state().running());
    EXPECT_FALSE(l.state().pausable);
    EXPECT_EQ(l.clock.waiting(), 0);
    l.lesson.togglePause();  // nothing to pause
    l.lesson.nextLine();     // nor to step
    EXPECT_EQ(l.clock.runOut(), 1);
    EXPECT_FALSE(l.state().running());
    EXPECT_EQ(l.text.count(), 7);
    EXPECT_TRUE(l.lesson.world().drawing().empty());
    EXPECT_EQ(l.lesson.world().workingMode(), field::WorkingMode::kManual);
  }
}

TEST(Lesson, TheCheckAnswersItsVerdictOnceItsRunHasFinished) {
  LessonOnAHandClock l;
  testing_support::copyLibrary(ZOLT_DATA_DIR, l.dir.path());
  l.program({"программа п", "начало", "шаг", "конец"});
  const app::Refused none = l.lesson.check();
  ASSERT_TRUE(none);
  EXPECT_EQ(none->reason, Refusal::Reason::kNoTask);
  EXPECT_TRUE(none->text.startsWith(QStringLiteral("Задача не выбрана")));

  ASSERT_EQ(l.lesson.chooseTask(std::uint16_t{20}), std::nullopt);
  EXPECT_EQ(l.state().task, 20);
  l.lesson.setSpeed(RunSpeed::kSlow);
  ASSERT_EQ(l.lesson.check(), std::nullopt);
  EXPECT_TRUE(l.view.answers.empty());  // judged once the run has finished, not before
  EXPECT_EQ(l.clock.runOut(), 1);
  ASSERT_EQ(l.view.answers.size(), 1U);
  const app::Answer& verdict = l.view.answers[0];
  EXPECT_EQ(verdict.kind, app::Answer::Kind::kVerdict);
  EXPECT_TRUE(verdict.judged);
  EXPECT_TRUE(verdict.text.startsWith(QStringLiteral("Задача не решена")))
      << verdict.text.toStdString();
  EXPECT_FALSE(verdict.missing.empty());
  // Kept for the printed page while the drawing is the one judged.
  ASSERT_TRUE(l.state().verdict);
  EXPECT_EQ(l.state().verdict->task, 20);
  EXPECT_TRUE(l.state().verdict->text.startsWith(QStringLiteral("задача не решена: не хватает")))
      << l.state().verdict->text.toStdString();

  ASSERT_EQ(l.lesson.check(), std::nullopt);
  l.lesson.stop();
  ASSERT_EQ(l.view.answers.size(), 2U);
  EXPECT_FALSE(l.view.answers[1].judged);
  EXPECT_TRUE(l.view.answers[1].text.startsWith(QStringLiteral("Проверка остановлена")));
  EXPECT_FALSE(l.state().verdict) << "a stopped check judged nothing";

  // Whatever changes the drawing, the program or the task takes the verdict away.
  l.lesson.setSpeed(RunSpeed::kNoDelay);
  const std::function<void()> changes[] = {
      [&] { l.lesson.press(Lesson::Button::kTurn); },
      [&] { l.lesson.textEdited(); },
      [&] { l.lesson.chooseTask(std::uint16_t{20}); },
      [&] { l.lesson.run(); },
  };
  for (const auto& change : changes) {
    ASSERT_EQ(l.lesson.check(), std::nullopt);
    l.clock.runOut();
    ASSERT_TRUE(l.state().verdict);
    change();
    EXPECT_FALSE(l.state().verdict);
    l.clock.runOut();
  }
}

TEST(Lesson, PauseHoldsAPacedRunF8StepsFromThereAndContinueGoesOn) {
  LessonOnAHandClock l;
  l.program({"программа т", "начало", "шаг", "шаг", "поворот", "шаг", "шаг", "конец"});
  l.lesson.setSpeed(RunSpeed::kFast);
  ASSERT_EQ(l.lesson.run(), std::nullopt);
  EXPECT_TRUE(l.state().pausable);
  ASSERT_TRUE(l.clock.tick());
  ASSERT_TRUE(l.clock.tick());
  l.lesson.togglePause();
  EXPECT_EQ(l.state().phase, RunPhase::kWaiting);
  EXPECT_EQ(l.clock.waiting(), std::nullopt);  // a paused run stays where it is
  const std::optional<std::uint16_t> entry = l.state().runningEntry;
  ASSERT_EQ(entry, 2);

  EXPECT_EQ(l.lesson.nextLine(), std::nullopt);
  EXPECT_EQ(l.state().runningEntry, 3);
  EXPECT_EQ(l.state().phase, RunPhase::kWaiting);
  EXPECT_EQ(l.lesson.world().penPos(), QPoint(50, 375));

  l.lesson.togglePause();
  EXPECT_EQ(l.state().phase, RunPhase::kGoing);
  EXPECT_EQ(l.state().speed, RunSpeed::kFast);
  EXPECT_EQ(l.clock.waiting(), app::lineDelayMs(RunSpeed::kFast));
  l.clock.runOut();
  EXPECT_FALSE(l.state().running());
  EXPECT_EQ(l.lesson.world().penPos(), QPoint(75, 325));
}

// F8 with no run starts a step-by-step run of its own; the chosen speed stays as it is.
TEST(Lesson, F8StartsAStepByStepRunAndEachPressRunsOneLine) {
  LessonOnAHandClock l;
  l.program({"программа т", "начало", "шаг", "поворот", "шаг", "конец"});
  ASSERT_EQ(l.lesson.nextLine(), std::nullopt);
  EXPECT_EQ(l.state().phase, RunPhase::kWaiting);
  EXPECT_EQ(l.state().speed, RunSpeed::kNoDelay);
  EXPECT_EQ(l.clock.waiting(), std::nullopt);
  std::vector<std::optional<std::uint16_t>> shown{l.state().runningEntry};
  while (l.state().running()) {
    ASSERT_EQ(l.lesson.nextLine(), std::nullopt);
    shown.push_back(l.state().runningEntry);
  }
  EXPECT_EQ(shown, (std::vector<std::optional<std::uint16_t>>{0, 1, 2, 3, 4, std::nullopt}));
  EXPECT_EQ(l.lesson.world().penPos(), QPoint(50, 350));
  EXPECT_EQ(l.state().speed, RunSpeed::kNoDelay);
  // F8 again at the end: a run of its own once more.
  ASSERT_EQ(l.lesson.nextLine(), std::nullopt);
  EXPECT_TRUE(l.state().running());
}

// A manual-mode project's replay stopped part-way is drawn whole before the next button's
// command is recorded, so that text and drawing agree again.
TEST(Lesson, AStoppedReplayIsDrawnWholeBeforeTheNextClick) {
  LessonOnAHandClock l;
  std::vector<std::string> lines = cpLines({"программа р", "начало"});
  for (int i = 0; i < 50; ++i) {
    for (const char* c : {"шаг", "поворот", "поворот"}) lines.push_back(cp(c));
  }
  lines.push_back(cp("конец"));
  ASSERT_EQ(l.lesson.load(
                [] {
                  return field::Settings{10, field::WorkingMode::kManual};
                },
                lines),
            std::nullopt);
  ASSERT_TRUE(l.state().running());
  l.lesson.stop();
  EXPECT_TRUE(l.state().lastOutcome->stoppedByPupil());
  EXPECT_EQ(l.text.count(), static_cast<int>(lines.size()));

  ASSERT_EQ(l.lesson.press(Lesson::Button::kTurn), std::nullopt);
  EXPECT_EQ(l.text.count(), static_cast<int>(lines.size()) + 1);  // recording again
  // Fifty times a step there and back: the whole replay ends on the start point, facing
  // right, and the recorded turn makes it face up.
  EXPECT_EQ(l.lesson.world().penPos(), QPoint(10, 390));
  EXPECT_EQ(l.lesson.world().heading(), field::Heading::kUp);
  EXPECT_EQ(l.lesson.world().workingMode(), field::WorkingMode::kManual);
  EXPECT_FALSE(l.state().trace);  // the turn changed the field
}

// The timeline's position is the lesson's: the slider only shows it. Any command goes back to
// the end; a change to the text drops the trace, but the count of executed lines stays.
TEST(Lesson, TheTimelineIsAPositionOfTheLesson) {
  LessonOnAHandClock l;
  l.program({"программа т", "начало", "шаг", "шаг", "поворот", "шаг", "конец"});
  ASSERT_EQ(l.lesson.run(), std::nullopt);
  l.clock.runOut();
  ASSERT_TRUE(l.state().trace);
  const std::uint32_t end = l.state().trace->lineCount();
  EXPECT_EQ(l.state().executedLines, end);
  EXPECT_EQ(l.state().position, std::nullopt);
  EXPECT_EQ(l.state().shownPosition(), end);

  EXPECT_EQ(l.lesson.goToPosition(3), std::nullopt);
  EXPECT_EQ(l.state().position, 3U);
  EXPECT_EQ(l.state().shownPosition(), 3U);
  EXPECT_EQ(l.lesson.goToPosition(end + 5), std::nullopt);
  EXPECT_EQ(l.state().position, std::nullopt);  // at or past the end is the end

  EXPECT_EQ(l.lesson.goToPosition(2), std::nullopt);
  EXPECT_EQ(l.lesson.admit(), std::nullopt);  // every command starts from the run's end
  EXPECT_EQ(l.state().position, std::nullopt);

  EXPECT_EQ(l.lesson.goToPosition(2), std::nullopt);
  l.lesson.textEdited();
  EXPECT_FALSE(l.state().trace);
  EXPECT_EQ(l.state().position, std::nullopt);
  EXPECT_EQ(l.state().executedLines, end);  // "Выполнено строк" does not move with typing
  const app::Refused nothing = l.lesson.goToPosition(1);
  ASSERT_TRUE(nothing);
  EXPECT_EQ(nothing->reason, Refusal::Reason::kNothingShown);
}

}  // namespace

// --- What the lesson says aloud -----------------------------------------------------------

namespace {

using testing_support::utf8;

struct AnnouncedLesson : LessonOnAHandClock {
  AnnouncedLesson() {
    lesson.setAnnouncer([this](const QString& words) { said.push_back(words.toStdString()); });
  }
  std::vector<std::string> said;
};

TEST(LessonAnnouncements, EachButtonSaysWhatItDidAndWhereTheExecutorIsNow) {
  AnnouncedLesson l;
  l.load(25, field::WorkingMode::kManual, {"программа п", "начало", "конец"});
  l.said.clear();
  ASSERT_EQ(l.lesson.press(Lesson::Button::kStep), std::nullopt);
  ASSERT_EQ(l.lesson.press(Lesson::Button::kJump), std::nullopt);
  ASSERT_EQ(l.lesson.press(Lesson::Button::kTurn), std::nullopt);
  ASSERT_EQ(l.lesson.press(Lesson::Button::kTurn), std::nullopt);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(l.lesson.press(Lesson::Button::kStep), std::nullopt);
  EXPECT_EQ(l.said,
            (std::vector<std::string>{
                "шаг: линия вправо; теперь 1 клетку вправо, 0 вверх; впереди не край",
                "прыжок: без линии вправо; теперь 2 клетки вправо, 0 вверх; впереди не край",
                "поворот: теперь смотрит вверх; впереди не край",
                "поворот: теперь смотрит влево; впереди не край",
                "шаг: линия влево; теперь 1 клетку вправо, 0 вверх; впереди не край",
                "шаг: линия влево; теперь 0 клеток вправо, 0 вверх; впереди край",
                "шаг не сделан: впереди край; исполнитель на 0 клеток вправо, 0 вверх, "
                "смотрит влево",
            }));
}

TEST(LessonAnnouncements, AtFullSpeedOnlyTheEndIsToldAndAPacedRunTellsEachCommand) {
  AnnouncedLesson l;
  l.program({"программа п", "начало", "шаг", "поворот", "шаг", "конец"});
  ASSERT_EQ(l.lesson.run(), std::nullopt);
  l.clock.runOut();
  EXPECT_EQ(l.said, (std::vector<std::string>{"Программа выполнена: нарисовано 2 отрезка; "
                                              "исполнитель на 1 клетку вправо, 1 вверх, смотрит "
                                              "вверх."}));

  l.said.clear();
  l.lesson.setSpeed(RunSpeed::kFast);
  ASSERT_EQ(l.lesson.run(), std::nullopt);
  l.clock.runOut();
  ASSERT_EQ(l.said.size(), 4U);
  EXPECT_EQ(l.said[0], "шаг: линия вправо; теперь 1 клетку вправо, 0 вверх; впереди не край");
  EXPECT_EQ(l.said[1], "поворот: теперь смотрит вверх; впереди не край");
  EXPECT_TRUE(l.said[3].starts_with("Программа выполнена: нарисовано 2 отрезка")) << l.said[3];
}

TEST(LessonAnnouncements, AnErrorAStopAndEachWaitOfAStepByStepRunAreTold) {
  AnnouncedLesson l;
  l.program({"программа п", "начало", "шагни", "конец"});
  ASSERT_EQ(l.lesson.run(), std::nullopt);
  ASSERT_EQ(l.said.size(), 1U);
  EXPECT_EQ(l.said[0], utf8(l.state().error.text) + "; нарисовано 0 отрезков.");

  l.said.clear();
  l.program({"программа п", "начало", "шаг", "шаг", "конец"});
  ASSERT_EQ(l.lesson.nextLine(), std::nullopt);
  ASSERT_EQ(l.lesson.nextLine(), std::nullopt);
  ASSERT_EQ(l.lesson.nextLine(), std::nullopt);
  ASSERT_EQ(l.lesson.nextLine(), std::nullopt);
  ASSERT_EQ(l.said.size(), 5U);
  EXPECT_EQ(l.said[0], "следующая строка 1: программа п");
  EXPECT_EQ(l.said[1], "следующая строка 2: начало");
  EXPECT_EQ(l.said[2], "следующая строка 3: шаг");
  EXPECT_TRUE(l.said[3].starts_with("шаг: линия вправо")) << l.said[3];
  EXPECT_EQ(l.said[4], "следующая строка 4: шаг");
  l.lesson.stop();
  EXPECT_EQ(l.said.back(),
            "Выполнение остановлено: нарисовано 1 отрезок; исполнитель на 1 клетку "
            "вправо, 0 вверх, смотрит вправо.");
}

TEST(LessonAnnouncements, TheVerdictSaysWhereTheMissingSegmentsLie) {
  AnnouncedLesson l;
  for (const char* folder : {"Задачи", "Эталоны"}) {
    std::filesystem::copy(std::filesystem::path(ZOLT_DATA_DIR) / testing_support::u8path(folder),
                          l.dir.path() / testing_support::u8path(folder));
  }
  l.program({"программа п", "начало", "шаг", "конец"});
  ASSERT_EQ(l.lesson.chooseTask(std::uint16_t{20}), std::nullopt);
  l.said.clear();
  ASSERT_EQ(l.lesson.check(), std::nullopt);
  l.clock.runOut();
  ASSERT_EQ(l.said.size(), 1U);  // the verdict alone, no run's end before it
  EXPECT_TRUE(l.said[0].starts_with("Задача не решена. Не хватает отрезков: ")) << l.said[0];
  EXPECT_NE(l.said[0].find(" Не хватает: линия от "), std::string::npos) << l.said[0];
}

}  // namespace
