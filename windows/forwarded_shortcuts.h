#pragma once
// The main window's menu shortcuts act in the program's other windows too, and there they win
// over a control's own use of the key (Ctrl+A undoes instead of selecting an example's text).
#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace windows {

// Adds the actions to window (their Qt::WindowShortcut context then covers it) and keeps
// the window's text boxes from claiming those keys for themselves.
class ForwardedShortcuts : public QObject {
  Q_OBJECT
 public:
  explicit ForwardedShortcuts(QWidget* window);
  void add(const QList<QAction*>& actions);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace windows
