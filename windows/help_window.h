#pragma once
// The help window "Справка": one long scrolled page that teaches the program language.
#include <QWidget>
#include <optional>
#include <vector>

#include "lang/keywords.h"
#include "windows/help_page.h"

class QScrollArea;

namespace windows {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // menuCommands: the main menu's added items, told below the language.
  explicit HelpWindow(const std::vector<HelpCommand>& menuCommands = {}, QWidget* parent = nullptr);

  // Non-modal show; an already visible window only comes to the front.
  void showAndRaise();
  // The same show, scrolled to where the page teaches the construct (none: the plain show).
  // Only this way of opening the window chooses the place; it keeps its position afterwards.
  void showAt(std::optional<lang::Keyword> construct);

  QScrollArea* scrollArea() const { return scrollArea_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // Escape closes the window, as it closes a dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QScrollArea* scrollArea_;
  bool shownBefore_ = false;
};

}  // namespace windows
