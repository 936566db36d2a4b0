// The main window explaining its drawing: the field and the editor explain each other
// (FieldExplanation) at the lesson's position, and "Исполнитель" tells the executor's state and
// replays the last run.
#include <QSlider>

#include "app/fieldview/executor_report.h"
#include "app/fieldview/field_accessibility.h"
#include "app/fieldview/field_explanation.h"
#include "app/fieldview/inspector_window.h"
#include "app/window/main_window.h"
#include "app/window/window_placement.h"
#include "field/marker.h"

namespace app {
// --- The field and the editor, both ways -------------------------------------------------

void MainWindow::explainSegmentAt(QPoint fieldPixel) {
  const LessonState& state = lesson_.state();
  if (!state.trace || running()) return;
  explanation_->pressAt(fieldPixel, *state.trace, state.shownPosition());
}

void MainWindow::lightLineOfCursor() {
  const LessonState& state = lesson_.state();
  explanation_->lightCursorLine(running() ? nullptr : state.trace.get(), state.shownPosition());
}

void MainWindow::clearExplanation() { explanation_->clear(); }

// --- The inspector and the timeline ------------------------------------------------------

void MainWindow::openInspector() {
  if (inspector_ == nullptr) {
    inspector_ = new InspectorWindow(this);
    connect(inspector_, &InspectorWindow::positionChosen, this, [this](std::uint32_t position) {
      guardedAlways([&] { showTimelinePosition(position); });
    });
    connect(inspector_, &InspectorWindow::closed, this, [this] { lesson_.admit(); });
    showTrace();
    inspector_->setTimelineEnabled(!running());
    inspector_->show();
    placeBeside(*this, *inspector_);  // shown first, so that its frame counts
  }
  inspector_->show();
  refreshInspector();
  inspector_->raise();
  inspector_->activateWindow();
  inspector_->timeline->setFocus();
}

// Also at a run's end: the field's description waits for it at full speed.
void MainWindow::showTrace() {
  const std::shared_ptr<interp::Trace>& trace = lesson_.state().trace;
  if (inspector_ != nullptr && trace && !running()) {
    trace->prepareTimeline();
    inspector_->setTimeline(trace->lineCount());
  } else if (inspector_ != nullptr) {
    inspector_->setTimeline(std::nullopt);
  }
  showPosition();
}

void MainWindow::refreshInspector() {
  const LessonState& state = lesson_.state();
  const field::World& world = lesson_.world();
  const ExecutorFacts facts = state.trace && state.position
                                  ? factsAt(world, *state.trace, *state.position)
                                  : factsNow(world, state.trace.get(), state.executedLines);
  announceFieldState(*markerOverlay, facts);
  if (inspector_ != nullptr && inspector_->isVisible()) {
    inspector_->showReport(executorReport(facts));
  }
}

void MainWindow::showPosition() {
  const LessonState& state = lesson_.state();
  if (inspector_ != nullptr) inspector_->showAt(state.shownPosition());
  explanation_->clearHighlights();
  if (state.trace && state.position) {
    const std::uint32_t position = *state.position;
    const interp::Trace& trace = *state.trace;
    timelineImage_ = trace.imageAt(position);
    fieldSource_.earlier = &timelineImage_;
    scaledField_.setSegmentLimit(trace.distinctSegmentsBefore(position));
    const interp::TracedExecutor at = trace.executorAt(position);
    markerOverlay->show(field::markerPolygon(trace.cellSize(), at.pen.x(), at.pen.y(), at.heading),
                        timelineImage_.rect());
    showRunningEntry(trace.entryAt(position));
  } else if (fieldSource_.earlier != nullptr) {
    fieldSource_.earlier = nullptr;
    scaledField_.setSegmentLimit(std::nullopt);
    timelineImage_ = QImage();
    showRunningEntry(state.runningEntry);
    // The whole field again from the world's bitmap, then the arrow where the run left it.
    markerOverlay->show(markerOverlay->polygon(), lesson_.world().canvas().image().rect());
    showMarker();
  }
  refreshInspector();
}

}  // namespace app
