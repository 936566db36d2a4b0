#pragma once
// The task text panel as a pupil can use it with the keyboard: the text can be selected and
// copied but not changed, Tab and Shift+Tab leave it, and it shows when it has the focus.
class QPlainTextEdit;

namespace app {

void setUpTaskText(QPlainTextEdit& taskText);

}  // namespace app
