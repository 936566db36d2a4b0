#pragma once
// What the window shows of the lesson's trace and timeline: the field, the arrow and the
// running line at the lesson's position, the inspector's figures and the field's description
// from the same facts, and the field and the editor explaining each other. The window hands it
// the lesson's state as it changes; it reads no widget back.
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMainWindow;

namespace app {

class FieldExplanation;
class FieldView;
class InspectorWindow;
class Lesson;
class MarkerOverlay;
class ProgramEditor;
class ScaledFieldImage;
struct FieldSource;

class TimelineDisplay {
 public:
  // What the inspector asks of the lesson: a position chosen on its timeline, and its close.
  struct InspectorRequests {
    std::function<void(std::uint32_t)> positionChosen;
    std::function<void()> closed;
  };

  TimelineDisplay(Lesson& lesson, FieldSource& field, ScaledFieldImage& scaledField,
                  FieldView& fieldView, MarkerOverlay& marker, ProgramEditor& editor,
                  InspectorRequests requests);
  ~TimelineDisplay();
  TimelineDisplay(const TimelineDisplay&) = delete;
  TimelineDisplay& operator=(const TimelineDisplay&) = delete;

  // A press on the field lights the segment under it and marks the line that drew it, the
  // latest drawing first and an earlier one at each further press there.
  void explainSegmentAt(QPoint fieldPixel);
  // The editor's cursor line lights every segment it drew.
  void lightLineOfCursor();
  void clearExplanation();
  // The tip of the last press on the field; empty when it found no segment.
  const QString& explanationTip() const;

  // "Исполнитель", placed beside window the first time.
  void openInspector(QMainWindow& window);
  InspectorWindow* inspector() const { return inspector_; }
  // A held run locks the timeline.
  void lockTimeline(bool locked);

  // The arrow where the executor stands now.
  void showMarker();
  // The field was drawn anew: the arrow is gone until the next command paints it again.
  void fieldRedrawn();
  // Shows the entry about to run on its editor line, in view; none clears it.
  void showRunningEntry(std::optional<std::uint16_t> entry);
  // The inspector's text and the field's description, from the same facts.
  void refreshInspector();
  // The trace was kept or forgotten: the timeline follows.
  void showTrace();
  // The field, the arrow and the running line at the lesson's timeline position.
  void showPosition();

 private:
  bool running() const;
  // The text of entry's editor line, spaces run together.
  QString editorTextOf(std::uint16_t entry) const;

  Lesson& lesson_;
  FieldSource& field_;
  ScaledFieldImage& scaledField_;
  MarkerOverlay& marker_;
  ProgramEditor& editor_;
  InspectorRequests requests_;
  QImage timelineImage_;  // the field at the timeline's position, when not at its end
  InspectorWindow* inspector_ = nullptr;
  std::unique_ptr<FieldExplanation> explanation_;
};

}  // namespace app
