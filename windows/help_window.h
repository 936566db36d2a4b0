#pragma once
// The help window "Справка": one long scrolled page that teaches the program language.
#include <QList>
#include <QWidget>

class QAction;
class QScrollArea;

namespace windows {

class ForwardedShortcuts;

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Non-modal show; an already visible window only comes to the front.
  void showAndRaise();
  // The main window's menu actions, so that their shortcuts act here as well.
  void addForwardedActions(const QList<QAction*>& actions);

  QScrollArea* scrollArea() const { return scrollArea_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QScrollArea* scrollArea_;
  ForwardedShortcuts* forwarded_;
  bool shownBefore_ = false;
};

}  // namespace windows
