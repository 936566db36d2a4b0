#pragma once
// Where the lesson's announcements reach a screen reader. A screen reader speaks a changed
// description only of the focused control, and the focus is on a button or the editor while
// the executor moves; a notice with the Notification role, shown anew with each text, is
// spoken whatever has the focus. The notice draws nothing and takes no focus.
#include <QString>
#include <QWidget>

namespace app {

class Announcer : public QWidget {
  Q_OBJECT
 public:
  explicit Announcer(QWidget* parent);

  // Said once the program is back in its event loop, together with everything else said
  // before then (a step and the line a step-by-step run waits before are one notice).
  void say(const QString& words);
  // Said at once, with whatever was waiting.
  void sayNow();
  // The last notice shown; empty before the first.
  const QString& lastSaid() const { return said_; }

 private:
  QString pending_;
  QString said_;
  bool scheduled_ = false;
};

// From now on every Announcer reports itself as a notification; calling it again does nothing.
void installAnnouncerAccessibility();

}  // namespace app
