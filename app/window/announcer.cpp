#include "app/window/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace app {
namespace {

QAccessibleInterface* announcerInterface(const QString& className, QObject* object) {
  if (className == QLatin1String(Announcer::staticMetaObject.className()) &&
      object->isWidgetType()) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  }
  return nullptr;
}

}  // namespace

void installAnnouncerAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(announcerInterface);
    return true;
  }();
  (void)installed;
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  installAnnouncerAccessibility();
  setObjectName(QStringLiteral("announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // One pixel, painted by nothing and kept under its siblings: the eye never sees it.
  setGeometry(0, 0, 1, 1);
  lower();
  hide();
}

void Announcer::say(const QString& words) {
  if (words.isEmpty()) return;
  if (!pending_.isEmpty()) pending_ += QStringLiteral(". ");
  pending_ += words;
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] { sayNow(); });
}

void Announcer::sayNow() {
  scheduled_ = false;
  if (pending_.isEmpty()) return;
  said_ = std::exchange(pending_, QString());
  // Shown anew: the screen reader speaks a notification as it appears, not as it changes.
  hide();
  setAccessibleName(said_);
  show();
  lower();
}

}  // namespace app
