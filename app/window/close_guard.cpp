#include "app/window/close_guard.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QTextDocument>
#include <QWidget>

namespace app {

CloseGuard::CloseGuard(QTextDocument& document, Dialogs& dialogs, QWidget* parent,
                       std::function<void()> save, std::function<void()> stopRun)
    : document_(document),
      dialogs_(dialogs),
      parent_(parent),
      save_(std::move(save)),
      stopRun_(std::move(stopRun)) {
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, parent,
                   [this](QSessionManager& manager) { commitData(manager); });
}

void CloseGuard::markUnchanged() { document_.setModified(false); }

bool CloseGuard::changed() const { return document_.isModified(); }

bool CloseGuard::mayDiscard() {
  if (!changed()) return true;
  switch (dialogs_.askSaveChanges(parent_, QStringLiteral("Сохранить изменения?"))) {
    case SaveChangesAnswer::kSave:
      save_();
      // A cancelled save dialog or a failed write leaves the text unsaved: stay open.
      return !changed();
    case SaveChangesAnswer::kDiscard: return true;
    case SaveChangesAnswer::kCancel: return false;
  }
  return false;
}

// The session cannot wait for a run to unwind, so the run is only told to stop: it draws
// nothing more, and the question is asked at once.
void CloseGuard::commitData(QSessionManager& manager) {
  stopRun_();
  if (!changed() || !manager.allowsInteraction()) return;
  const bool mayEnd = mayDiscard();
  manager.release();
  if (!mayEnd) manager.cancel();
}

}  // namespace app
