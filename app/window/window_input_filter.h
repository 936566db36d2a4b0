#pragma once
// The main window's watch over every input of the application, before any widget sees it:
// the menu's shortcuts win over an editor's own use of a key, Esc goes first to an open menu,
// popup or dialog, a click on the error line leads to its line, and a click or key elsewhere
// clears what the drawing's explanation lit.
#include <QKeySequence>
#include <QList>
#include <QObject>

class QLineEdit;
class QMainWindow;

namespace app {

class FieldView;
class MarkerOverlay;
class ProgramEditor;
class TimelineDisplay;

class WindowInputFilter : public QObject {
 public:
  struct Watched {
    QMainWindow* window;
    QLineEdit* errorLine;
    ProgramEditor* editor;
    FieldView* fieldView;
    MarkerOverlay* marker;
    TimelineDisplay* display;
    const QList<QKeySequence>* menuShortcuts;
  };

  // Watches every object of the application until destroyed.
  explicit WindowInputFilter(const Watched& watched);
  ~WindowInputFilter() override;
  WindowInputFilter(const WindowInputFilter&) = delete;
  WindowInputFilter& operator=(const WindowInputFilter&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // An open menu, popup or dialog wants Esc for itself.
  bool escapeHasAnotherUse() const;

  Watched w_;
};

}  // namespace app
