#pragma once
// The field and the editor explaining each other after a run. A press on the field lights the
// segment under it and marks the line that drew it, the latest drawing first and an earlier
// one at each further press there, and a tip says where the line ran; the editor's cursor line
// lights every segment it drew.
#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

#include "interp/trace.h"

namespace app {

class FieldView;
class MarkerOverlay;
class ProgramEditor;

class FieldExplanation {
 public:
  FieldExplanation(FieldView& field, MarkerOverlay& overlay, ProgramEditor& editor)
      : field_(field), overlay_(overlay), editor_(editor) {}

  // A press at fieldPixel on the field as trace drew it after position executed lines.
  void pressAt(QPoint fieldPixel, const interp::Trace& trace, std::uint32_t position);
  // The cursor's line lit; none lights nothing (no trace, or a run is held).
  void lightCursorLine(const interp::Trace* trace, std::uint32_t position);
  // What the press and the cursor lit, gone; the editor's mark and the tip stay.
  void clearHighlights();
  // Everything lit, marked and told, gone.
  void clear();
  // The tip of the last press on the field; empty when it found no segment.
  const QString& tip() const { return tip_; }

 private:
  FieldView& field_;
  MarkerOverlay& overlay_;
  ProgramEditor& editor_;
  QString tip_;
  // The drawings found under the last press on the field, and which one is shown.
  std::vector<interp::TracedSegment> pressed_;
  std::size_t pressedIndex_ = 0;
};

}  // namespace app
