#pragma once
// The field for a screen reader: a picture to the eye, told as text (cell size, where the
// executor stands, where it faces, whether the edge is ahead, how many segments are drawn).
class QWidget;

namespace app {

struct ExecutorFacts;

// From now on the field's overlay reports itself as a picture; calling it again does nothing.
void installFieldAccessibility();

// Puts the executor's state, as the inspector tells it, into the field's description;
// assistive technology is told of the change.
void announceFieldState(QWidget& field, const ExecutorFacts& facts);

}  // namespace app
