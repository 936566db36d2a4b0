#pragma once
// Where the main window's companions open: beside it where the screen has room, otherwise over
// its right edge, and never off the screen, where a pupil could not reach them.
class QWidget;

namespace app {

// Moves window, shown already so that its frame counts, beside anchor's right edge.
void placeBeside(const QWidget& anchor, QWidget& window);

}  // namespace app
