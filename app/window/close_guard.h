#pragma once
// Nothing lost on close: closing the main window, or the desktop ending the session, while the
// program text has changed since the last save, load or new program asks whether to save it.
#include <functional>

#include "app/dialogs/dialogs_port.h"

class QSessionManager;
class QTextDocument;
class QWidget;

namespace app {

class CloseGuard {
 public:
  // save runs "Сохранить" and shows its own failures; the text counts as saved when it has
  // marked the text unchanged. stopRun asks a run under way to stop.
  CloseGuard(QTextDocument& document, Dialogs& dialogs, QWidget* parent, std::function<void()> save,
             std::function<void()> stopRun);

  // The text as it stands has just been saved, loaded or made new.
  void markUnchanged();
  // Recording in manual mode and undo change the text too.
  bool changed() const;
  // True when the text may go: it is unchanged, it has been saved now, or the pupil said not
  // to save it.
  bool mayDiscard();
  // The desktop's question before it ends the session.
  void commitData(QSessionManager& manager);

 private:
  QTextDocument& document_;
  Dialogs& dialogs_;
  QWidget* parent_;
  std::function<void()> save_;
  std::function<void()> stopRun_;
};

}  // namespace app
