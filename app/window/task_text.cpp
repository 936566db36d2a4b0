#include "app/window/task_text.h"

#include <QPlainTextEdit>

#include "app/editor/focus_frame.h"

namespace app {

void setUpTaskText(QPlainTextEdit& taskText) {
  // Typing there went nowhere, and a Tab typed into it kept the keyboard from ever leaving.
  taskText.setReadOnly(true);
  taskText.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  taskText.setTabChangesFocus(true);
  showFocusFrame(taskText);
}

}  // namespace app
