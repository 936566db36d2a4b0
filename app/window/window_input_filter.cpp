#include "app/window/window_input_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

#include "app/editor/program_editor.h"
#include "app/fieldview/field_view.h"
#include "app/fieldview/inspector_window.h"
#include "app/window/projector_view.h"
#include "app/window/timeline_display.h"

namespace app {

WindowInputFilter::WindowInputFilter(const Watched& watched) : w_(watched) {
  qApp->installEventFilter(this);
}

WindowInputFilter::~WindowInputFilter() { qApp->removeEventFilter(this); }

bool WindowInputFilter::escapeHasAnotherUse() const {
  if (QApplication::activePopupWidget() != nullptr) return true;
  // The inspector and the projector's view close at Esc.
  const QWidget* active = QApplication::activeWindow();
  if (active == w_.display->inspector() || qobject_cast<const ProjectorView*>(active) != nullptr) {
    return true;
  }
  const QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal != w_.window;
}

bool WindowInputFilter::eventFilter(QObject* watched, QEvent* event) {
  // The error line leads back to the line its message names.
  if (watched == w_.errorLine && event->type() == QEvent::MouseButtonRelease) {
    w_.editor->goToFault();
  }
  // The field's and the editor's highlights go at a click or key anywhere else.
  if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) &&
      watched->isWidgetType() && watched != w_.fieldView && watched != w_.editor &&
      watched != w_.editor->viewport() && !w_.marker->highlights().empty()) {
    w_.display->clearExplanation();
  }
  // The menu's shortcuts win over an editor's own use of the key (Ctrl+A selects all there).
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    // Esc belongs first to an open menu, popup or dialog: it closes that, and stops a run only
    // when nothing else takes it.
    if (key->key() == Qt::Key_Escape && escapeHasAnotherUse()) {
      event->accept();
      return true;
    }
    if (w_.menuShortcuts->contains(pressed)) {
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace app
