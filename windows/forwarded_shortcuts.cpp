#include "windows/forwarded_shortcuts.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

namespace windows {

ForwardedShortcuts::ForwardedShortcuts(QWidget* window) : QObject(window), window_(window) {}

void ForwardedShortcuts::add(const QList<QAction*>& actions) {
  window_->addActions(actions);
  for (QWidget* child : window_->findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractScrollArea*>(child) || qobject_cast<QLineEdit*>(child))
      child->installEventFilter(this);
  }
}

// A text box accepts the shortcut override of keys it edits with; declining it here, without
// accepting, hands the key to the window's shortcuts first.
bool ForwardedShortcuts::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const QKeySequence pressed(key->keyCombination());
  for (const QAction* action : window_->actions()) {
    if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
  }
  return false;
}

}  // namespace windows
