#pragma once
// The help window "Справка": one long scrolled page that teaches the program language.
#include <QWidget>

class QScrollArea;

namespace windows {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Non-modal show; an already visible window only comes to the front.
  void showAndRaise();

  QScrollArea* scrollArea() const { return scrollArea_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QScrollArea* scrollArea_;
  bool shownBefore_ = false;
};

}  // namespace windows
