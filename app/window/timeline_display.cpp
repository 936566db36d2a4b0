#include "app/window/timeline_display.h"

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTextBlock>

#include "app/editor/program_editor.h"
#include "app/fieldview/executor_report.h"
#include "app/fieldview/field_accessibility.h"
#include "app/fieldview/field_explanation.h"
#include "app/fieldview/field_view.h"
#include "app/fieldview/inspector_window.h"
#include "app/fieldview/scaled_field_image.h"
#include "app/lesson/lesson.h"
#include "app/window/window_placement.h"
#include "field/marker.h"

namespace app {

TimelineDisplay::TimelineDisplay(Lesson& lesson, FieldSource& field, ScaledFieldImage& scaledField,
                                 FieldView& fieldView, MarkerOverlay& marker, ProgramEditor& editor,
                                 InspectorRequests requests)
    : lesson_(lesson),
      field_(field),
      scaledField_(scaledField),
      marker_(marker),
      editor_(editor),
      requests_(std::move(requests)),
      explanation_(std::make_unique<FieldExplanation>(fieldView, marker, editor)) {}

TimelineDisplay::~TimelineDisplay() = default;

bool TimelineDisplay::running() const { return lesson_.state().running(); }

// --- The field and the editor, both ways -------------------------------------------------

void TimelineDisplay::explainSegmentAt(QPoint fieldPixel) {
  const LessonState& state = lesson_.state();
  if (!state.trace || running()) return;
  explanation_->pressAt(fieldPixel, *state.trace, state.shownPosition());
}

void TimelineDisplay::lightLineOfCursor() {
  const LessonState& state = lesson_.state();
  explanation_->lightCursorLine(running() ? nullptr : state.trace.get(), state.shownPosition());
}

void TimelineDisplay::clearExplanation() { explanation_->clear(); }

const QString& TimelineDisplay::explanationTip() const { return explanation_->tip(); }

// --- The inspector and the timeline ------------------------------------------------------

void TimelineDisplay::openInspector(QMainWindow& window) {
  // F12 in the inspector itself closes it, as Escape does.
  if (inspector_ != nullptr && inspector_->isVisible() &&
      QApplication::activeWindow() == inspector_) {
    inspector_->close();
    return;
  }
  if (inspector_ == nullptr) {
    inspector_ = new InspectorWindow(&window);
    QObject::connect(inspector_, &InspectorWindow::positionChosen, &window,
                     [this](std::uint32_t position) { requests_.positionChosen(position); });
    QObject::connect(inspector_, &InspectorWindow::closed, &window, [this] { requests_.closed(); });
    showTrace();
    inspector_->setTimelineEnabled(!running());
    inspector_->show();
    placeBeside(window, *inspector_);  // shown first, so that its frame counts
  }
  inspector_->show();
  refreshInspector();
  inspector_->raise();
  inspector_->activateWindow();
  // Before any run the timeline is locked: the report takes the keys, so that they read it.
  if (inspector_->timeline->isEnabled()) {
    inspector_->timeline->setFocus();
  } else {
    inspector_->report->setFocus();
  }
}

void TimelineDisplay::lockTimeline(bool locked) {
  if (inspector_ != nullptr) inspector_->setTimelineEnabled(!locked);
}

// Also at a run's end: the field's description waits for it at full speed.
void TimelineDisplay::showTrace() {
  const std::shared_ptr<interp::Trace>& trace = lesson_.state().trace;
  if (inspector_ != nullptr && trace && !running()) {
    trace->prepareTimeline();
    inspector_->setTimeline(trace->lineCount());
  } else if (inspector_ != nullptr) {
    inspector_->setTimeline(std::nullopt);
  }
  showPosition();
}

void TimelineDisplay::refreshInspector() {
  const LessonState& state = lesson_.state();
  const field::World& world = lesson_.world();
  ExecutorFacts facts = state.trace && state.position
                            ? factsAt(world, *state.trace, *state.position)
                            : factsNow(world, state.trace.get(), state.executedLines);
  if (running() && state.trace) {
    // The run's own record: the lesson's count is the last run's until the first line has
    // run, and the line the editor lights is the one about to run, not the one just run.
    facts.linesExecuted = state.trace->lineCount();
    facts.inside = state.trace->enclosingNext();
  }
  announceFieldState(marker_, facts);
  if (inspector_ != nullptr && inspector_->isVisible()) {
    inspector_->showReport(executorReport(facts));
  }
}

void TimelineDisplay::showPosition() {
  const LessonState& state = lesson_.state();
  if (inspector_ != nullptr) {
    const std::uint32_t shown = state.shownPosition();
    const std::optional<std::uint16_t> lit =
        state.trace && !running() ? state.trace->entryAt(shown) : std::nullopt;
    inspector_->showAt(shown, lit ? editorTextOf(*lit) : QString());
  }
  explanation_->clearHighlights();
  if (state.trace && state.position) {
    const std::uint32_t position = *state.position;
    const interp::Trace& trace = *state.trace;
    timelineImage_ = trace.imageAt(position);
    field_.earlier = &timelineImage_;
    scaledField_.setSegmentLimit(trace.distinctSegmentsBefore(position));
    const interp::TracedExecutor at = trace.executorAt(position);
    marker_.show(field::shownMarkerPolygon(trace.cellSize(), at.pen.x(), at.pen.y(), at.heading),
                 timelineImage_.rect());
    showRunningEntry(trace.entryAt(position));
  } else if (field_.earlier != nullptr) {
    field_.earlier = nullptr;
    scaledField_.setSegmentLimit(std::nullopt);
    timelineImage_ = QImage();
    showRunningEntry(state.runningEntry);
    // The whole field again from the world's bitmap, then the arrow where the run left it.
    marker_.show(marker_.polygon(), lesson_.world().canvas().image().rect());
    showMarker();
  }
  refreshInspector();
}

// --- The arrow and the running line ------------------------------------------------------

void TimelineDisplay::showMarker() {
  field::World& world = lesson_.world();
  const QPoint p = world.penPos();
  marker_.show(field::shownMarkerPolygon(world.cellSize(), p.x(), p.y(), world.heading()),
               world.canvas().takeDirty());
  // During a run at full speed the words wait for its end; the paced lines tell them.
  if (!running()) refreshInspector();
}

void TimelineDisplay::fieldRedrawn() {
  // The marker, painted over the bitmap on the screen only, is gone until the next command
  // paints it again.
  lesson_.world().canvas().takeDirty();
  marker_.show(std::nullopt, marker_.rect());
}

QString TimelineDisplay::editorTextOf(std::uint16_t entry) const {
  const std::optional<int> line = editor_.editorLineOfEntry(entry);
  if (!line) return {};
  return editor_.document()->findBlockByNumber(*line).text().simplified();
}

void TimelineDisplay::showRunningEntry(std::optional<std::uint16_t> entry) {
  if (entry) {
    if (const std::optional<int> line = editor_.editorLineOfEntry(*entry)) {
      editor_.setRunningLine(*line);
      return;
    }
  }
  editor_.clearRunningLine();
}

}  // namespace app
