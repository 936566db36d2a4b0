#include "app/lesson/lesson.h"

#include <exception>
#include <utility>

#include "check/drawing_diff.h"
#include "check/task_check.h"
#include "check/task_reference.h"
#include "field/new_project.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "interp/run_command.h"
#include "lang/entry_lines.h"

namespace app {
namespace {

// The clock is read every few lines only: no line takes long enough for a few of them to
// overrun the slice noticeably (the slowest, a step, repaints a few cells).
constexpr int kLinesPerClockRead = 8;

QString verdictText(const check::DrawingDiff& diff) {
  if (diff.same()) return QStringLiteral("Задача решена!");
  QString text =
      QStringLiteral("Задача не решена.\nНе хватает отрезков: %1").arg(diff.missing.size());
  if (!diff.missing.empty()) text += QStringLiteral(" (они показаны синим)");
  text += QStringLiteral(".\nЛишних отрезков: %1").arg(diff.extra.size());
  if (!diff.extra.empty()) text += QStringLiteral(" (они показаны красным)");
  return text + QLatin1Char('.');
}

// The verdict without its pointers to the colours on the screen.
QString printedVerdictText(const check::DrawingDiff& diff) {
  if (diff.same()) return QStringLiteral("задача решена.");
  return QStringLiteral("задача не решена: не хватает отрезков %1, лишних отрезков %2.")
      .arg(diff.missing.size())
      .arg(diff.extra.size());
}

// The pupil's own line, as typed: the one a step-by-step run waits before. Walked at each
// wait only, which is at the pupil's pace.
std::string editorLineOfEntry(const field::ProgramText& text, std::uint16_t entry) {
  std::uint16_t entries = 0;
  for (int i = 0; i < text.count(); ++i) {
    std::string line = text.line(i);
    if (!lang::makesEntry(line)) continue;
    if (entries++ == entry) return line;
  }
  return {};
}

Refusal refusedByHeldRun() { return {Refusal::Reason::kRunHeld, {}}; }

Answer said(Answer::Kind kind, QString text) {
  Answer answer;
  answer.kind = kind;
  answer.text = std::move(text);
  return answer;
}

}  // namespace

Lesson::Lesson(field::ProgramText& text, Clock& clock, LessonView& view)
    : text_(text), clock_(clock), view_(view), world_(text) {
  state_.title = field::newProjectTitle();
}

Lesson::~Lesson() { clock_.cancel(); }

Refused Lesson::admit() {
  if (run_ != nullptr) return refusedByHeldRun();
  if (state_.position) {
    state_.position.reset();
    notify(kPositionChanged);
  }
  return std::nullopt;
}

Refused Lesson::failing(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return Refusal{Refusal::Reason::kFailed, files::toQString(files::errorBoxText(e.what()))};
  }
  return std::nullopt;
}

// --- Runs ---------------------------------------------------------------------------------

Refused Lesson::run() {
  if (Refused refused = admit()) return refused;
  return failing([this] {
    startRun(std::make_unique<interp::Run>(host(), runState_), Pace::kChosenSpeed, Then::kNothing);
  });
}

Refused Lesson::nextLine() {
  if (run_ != nullptr) {
    // Undo, a replay and a check are never paced.
    if (pace_ == Pace::kFullSpeed) return std::nullopt;
    if (effectiveSpeed() != RunSpeed::kStepByStep) {
      // The pupil wants to look closer: the run waits at its next line from now on.
      speedOfThisRun_ = RunSpeed::kStepByStep;
      clock_.cancel();
      showNextLine();
      updatePhase();
      return std::nullopt;
    }
    runOneLine();
    return std::nullopt;
  }
  if (Refused refused = admit()) return refused;
  // The first press starts the run and shows its first line; each further press runs one.
  return failing([this] {
    auto run = std::make_unique<interp::Run>(host(), runState_);
    speedOfThisRun_ = RunSpeed::kStepByStep;
    startRun(std::move(run), Pace::kChosenSpeed, Then::kNothing);
  });
}

void Lesson::togglePause() {
  if (run_ == nullptr || pace_ == Pace::kFullSpeed) return;
  if (effectiveSpeed() == RunSpeed::kStepByStep) {
    speedOfThisRun_ =
        state_.speed == RunSpeed::kStepByStep ? std::optional(RunSpeed::kFast) : std::nullopt;
  } else {
    speedOfThisRun_ = RunSpeed::kStepByStep;
  }
  showNextLine();
  schedule();
  updatePhase();
}

void Lesson::stop() {
  if (run_ == nullptr) return;
  run_->stop();
  endIfFinished();
}

Refused Lesson::undo() {
  if (Refused refused = admit()) return refused;
  return failing([this] {
    finishStoppedReplay();
    if (std::unique_ptr<interp::Run> run = interp::Run::undo(host(), runState_)) {
      startRun(std::move(run), Pace::kFullSpeed, Then::kUndone);
    }
  });
}

Refused Lesson::check() {
  if (Refused refused = admit()) return refused;
  const std::optional<std::uint16_t> task = state_.task;
  if (!task) {
    return Refusal{Refusal::Reason::kNoTask,
                   QStringLiteral("Задача не выбрана. Выберите задачу в меню "
                                  "\"Задачи\", а потом проверьте решение.")};
  }
  // Only whether there is one: it is drawn at the pupil's cell size once the run has ended.
  if (!check::TaskReference::read(*task)) {
    return Refusal{
        Refusal::Reason::kNoReference,
        QStringLiteral("У задачи №%1 нет образца решения, её нельзя проверить.").arg(*task)};
  }
  return failing([this, task] {
    checkedTask_ = *task;
    startRun(std::make_unique<interp::Run>(host(), runState_), Pace::kFullSpeed, Then::kCheckTask);
  });
}

// Every run of the lesson keeps its trace: the field then explains itself afterwards.
void Lesson::startRun(std::unique_ptr<interp::Run> run, Pace pace, Then then) {
  state_.verdict.reset();
  run->record();
  run_ = std::move(run);
  pace_ = pace;
  then_ = then;
  // Held first: a held run's trace grows and has no timeline until the run has ended.
  updatePhase();
  state_.trace = run_->trace();
  notify(kTraceChanged);
  // The arrow stands on the start point from the run's first moment at the paced speeds, and
  // after a check that let no line run; at "Без задержки" a run shows it after its first move.
  if (effectiveSpeed() != RunSpeed::kNoDelay ||
      (run_->finished() && !run_->outcome().errorLine.empty())) {
    view_.executorMoved();
  }
  endIfFinished();
  if (run_ == nullptr) return;
  showNextLine();
  schedule();
}

RunSpeed Lesson::effectiveSpeed() const {
  if (pace_ == Pace::kFullSpeed) return RunSpeed::kNoDelay;
  return speedOfThisRun_.value_or(state_.speed);
}

// Arms the clock for the next tick at the pace in force; a step-by-step run waits untimed.
void Lesson::schedule() {
  clock_.cancel();
  if (run_ == nullptr) return;
  const RunSpeed speed = effectiveSpeed();
  if (speed == RunSpeed::kStepByStep) return;
  clock_.callAfter(lineDelayMs(speed), [this] { tick(); });
}

void Lesson::tick() {
  if (run_ == nullptr) return;
  if (effectiveSpeed() == RunSpeed::kNoDelay) {
    runSlice();
  } else {
    runOneLine();
  }
  if (run_ != nullptr) schedule();
}

void Lesson::runSlice() {
  const std::int64_t start = clock_.nowMs();
  for (int lines = 1; !run_->finished(); ++lines) {
    run_->advance();
    if (lines % kLinesPerClockRead == 0 && clock_.nowMs() - start >= kSliceMs) break;
  }
  endIfFinished();
}

void Lesson::runOneLine() {
  run_->advance();
  endIfFinished();
  if (run_ != nullptr) showNextLine();
}

void Lesson::finishRun() {
  if (run_ == nullptr) return;
  clock_.cancel();
  while (!run_->finished()) run_->advance();
  endIfFinished();
}

// The line about to run, at the paced speeds; and the count the inspector tells meanwhile.
void Lesson::showNextLine() {
  const std::optional<std::uint16_t> entry =
      run_ != nullptr && effectiveSpeed() != RunSpeed::kNoDelay ? run_->nextEntry() : std::nullopt;
  if (run_ != nullptr) state_.executedLines = run_->executedLines();
  state_.runningEntry = entry;
  notify(kRunningEntryChanged);
  if (entry && effectiveSpeed() == RunSpeed::kStepByStep) {
    announce(nextLineWords(*entry, editorLineOfEntry(text_, *entry)));
  }
}

void Lesson::updatePhase() {
  const RunPhase phase = run_ == nullptr                             ? RunPhase::kIdle
                         : effectiveSpeed() == RunSpeed::kStepByStep ? RunPhase::kWaiting
                                                                     : RunPhase::kGoing;
  const bool pausable = run_ != nullptr && pace_ == Pace::kChosenSpeed;
  if (phase == state_.phase && pausable == state_.pausable) return;
  state_.phase = phase;
  state_.pausable = pausable;
  notify(kRunChanged);
}

// The lesson lets go of a finished run first, so that what follows it may start another.
void Lesson::endIfFinished() {
  if (run_ == nullptr || !run_->finished()) return;
  clock_.cancel();
  const std::unique_ptr<interp::Run> run(std::move(run_));
  const Then then = std::exchange(then_, Then::kNothing);
  speedOfThisRun_.reset();
  const interp::RunOutcome& outcome = run->outcome();
  state_.lastOutcome = outcome;
  state_.executedLines = outcome.executedLines;
  state_.runningEntry.reset();
  state_.phase = RunPhase::kIdle;
  state_.pausable = false;
  notify(kRunChanged | kRunningEntryChanged | kTraceChanged);
  if (outcome.fault.empty() && then != Then::kCheckTask) {
    announce(runEndWords(outcome, world_, then == Then::kUndone));
  }
  if (!outcome.fault.empty()) {
    view_.answered(
        said(Answer::Kind::kFault, files::toQString(files::errorBoxText(outcome.fault))));
    return;
  }
  if (then == Then::kKeepReplayStop) replayStopped_ = outcome.stoppedByPupil();
  if (then == Then::kCheckTask) answerCheck(outcome, checkedTask_);
}

// A run that stops with a message is answered with that message; a run the pupil stopped gets
// no verdict.
void Lesson::answerCheck(const interp::RunOutcome& outcome, std::uint16_t task) {
  if (outcome.stoppedByPupil()) {
    answerVerdict(
        said(Answer::Kind::kVerdict, QStringLiteral("Проверка остановлена, решение не проверено. "
                                                    "Нажмите F7, чтобы проверить его снова.")));
    return;
  }
  if (!outcome.errorLine.empty()) {
    state_.verdict = CheckVerdict{task, files::toQString(outcome.errorLine)};
    answerVerdict(said(Answer::Kind::kVerdict, files::toQString(outcome.errorLine)));
    return;
  }
  // The reference is drawn on a field of the pupil's cell size: what an edge loop draws
  // depends on how many cells the field has.
  const check::TaskDrawingCheck verdict =
      check::checkTaskDrawing(world_.drawing(), world_.cellSize(), task);
  if (verdict.result == check::TaskDrawingCheck::Result::kNoReference ||
      verdict.result == check::TaskDrawingCheck::Result::kRefused) {
    answerVerdict(said(Answer::Kind::kVerdict, files::toQString(verdict.reason)));
    return;
  }
  state_.verdict = CheckVerdict{task, printedVerdictText(verdict.diff)};
  Answer answer = said(Answer::Kind::kVerdict, verdictText(verdict.diff));
  answer.judged = true;
  answer.missing = verdict.diff.missing;
  answer.extra = verdict.diff.extra;
  answerVerdict(answer);
}

// Drawing the rest of the replay keeps the pupil's text whole: cutting the text to what ran
// would lose the commands that never ran, and a save would then lose them for good.
void Lesson::finishStoppedReplay() {
  if (!replayStopped_) return;
  replayStopped_ = false;
  if (world_.workingMode() != field::WorkingMode::kManual) return;
  interp::Run replay(host(), runState_);
  // Drawn at once, as a run at full speed is: told by the command that asked for it.
  const bool wasQuiet = std::exchange(quiet_, true);
  interp::finishRun(replay);
  quiet_ = wasQuiet;
  state_.lastOutcome = replay.outcome();
  notify(kTraceChanged);
}

// --- Commands outside a run ---------------------------------------------------------------

// The field then no longer is what the last run drew.
Refused Lesson::press(Button button) {
  if (Refused refused = admit()) return refused;
  return failing([this, button] {
    finishStoppedReplay();
    forgetTrace();
    switch (button) {
      case Button::kStep: step(); break;
      case Button::kTurn: turn(); break;
      case Button::kJump: jump(); break;
    }
  });
}

Refused Lesson::reset(const std::function<field::Settings()>& settings) {
  if (Refused refused = admit()) return refused;
  Refused failed = failing([&] {
    interp::resetProject(host(), runState_, [&] {
      setSaved(true);
      return settings();
    });
  });
  state_.lastOutcome.reset();
  state_.trace.reset();
  state_.verdict.reset();
  state_.executedLines = 0;
  replayStopped_ = false;
  notify(kTraceChanged | kProjectReset);
  // A failed reset draws no field: no arrow stands on it.
  if (!failed) view_.executorMoved();
  return failed;
}

Refused Lesson::load(const std::function<field::Settings()>& settings,
                     const std::vector<std::string>& lines) {
  if (Refused refused = reset(settings)) return refused;
  text_.replaceAll(lines);
  if (world_.workingMode() != field::WorkingMode::kManual) return std::nullopt;
  return failing([this] {
    startRun(std::make_unique<interp::Run>(host(), runState_), Pace::kFullSpeed,
             Then::kKeepReplayStop);
  });
}

// The task is emptied first, so a task that fails to load leaves no task chosen.
Refused Lesson::chooseTask(std::optional<std::uint16_t> task,
                           const std::function<void()>& loadTask) {
  if (Refused refused = admit()) return refused;
  state_.task.reset();
  state_.verdict.reset();
  Refused failed = failing([&] {
    if (loadTask) loadTask();
    state_.task = task;
  });
  notify(kTaskChanged);
  return failed;
}

Refused Lesson::goToPosition(std::uint32_t position) {
  if (run_ != nullptr) return refusedByHeldRun();
  if (!state_.trace) return Refusal{Refusal::Reason::kNothingShown, {}};
  std::optional<std::uint32_t> at;
  if (position < state_.trace->lineCount()) at = position;
  if (at == state_.position) return std::nullopt;
  state_.position = at;
  notify(kPositionChanged);
  return std::nullopt;
}

void Lesson::textEdited() {
  if (run_ != nullptr) return;
  forgetTrace();
}

void Lesson::forgetTrace() {
  state_.verdict.reset();
  if (!state_.trace && !state_.position) return;
  state_.trace.reset();
  state_.position.reset();
  notify(kTraceChanged | kPositionChanged);
}

void Lesson::setSaved(bool saved) {
  if (saved == state_.saved) return;
  state_.saved = saved;
  notify(kSavedChanged);
}

void Lesson::setTitle(const std::string& title) {
  state_.title = title;
  notify(kTitleChanged);
}

// Takes effect at once, also in a run under way: "По шагам" pauses it before its next line,
// another speed goes on at that pace.
void Lesson::setSpeed(RunSpeed speed) {
  state_.speed = speed;
  speedOfThisRun_.reset();
  notify(kSpeedChanged);
  if (run_ == nullptr) return;
  showNextLine();
  schedule();
  updatePhase();
}

Refused Lesson::setWorkingMode(field::WorkingMode mode) {
  if (Refused refused = admit()) return refused;
  world_.setWorkingMode(mode);
  notify(kProjectReset);
  return std::nullopt;
}

// --- The interpreter's host ---------------------------------------------------------------

void Lesson::setError(const interp::ErrorMessage& error) {
  state_.error = error;
  notify(kErrorChanged);
}

void Lesson::step() {
  const QPoint before = world_.gridPoint(world_.penPos());
  world_.step();
  view_.executorMoved();
  moved(Move::kStep, before);
}

void Lesson::turn() {
  world_.turn();
  view_.executorMoved();
  moved(Move::kTurn, {});
}

void Lesson::jump() {
  const QPoint before = world_.gridPoint(world_.penPos());
  world_.jump();
  view_.executorMoved();
  moved(Move::kJump, before);
}

void Lesson::notify(Changes changes) { view_.stateChanged(state_, changes); }

void Lesson::announce(const QString& words) const {
  if (announce_) announce_(words);
}

// A button's command and each command of a paced run are told; at full speed only the end is.
void Lesson::moved(Move move, QPoint cellBefore) const {
  if (quiet_ || (run_ != nullptr && effectiveSpeed() == RunSpeed::kNoDelay)) return;
  announce(moveWords(move, cellBefore, world_));
}

void Lesson::answerVerdict(const Answer& answer) {
  announce(answer.judged ? verdictWords(answer.text, answer.missing, answer.extra) : answer.text);
  view_.answered(answer);
}

}  // namespace app
