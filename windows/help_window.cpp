#include "windows/help_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "windows/fonts.h"
#include "windows/help_page.h"

namespace windows {
namespace {

// The window's outer rectangle is 766 x 604; the client area leaves out a sizeable frame of
// 4 pixels a side and a 19-pixel caption bar.
constexpr int kLeft = 273;
constexpr int kTop = 140;
constexpr int kClientWidth = 766 - 2 * 4;
constexpr int kClientHeight = 604 - 2 * 4 - 19;
// The first showing lands on the end of the procedure section and most of the branches.
constexpr int kFirstScrollY = 965;
// A construct's row shows a little below the window's top edge, with the rule or the line
// above it in view.
constexpr int kAboveConstruct = 8;

// The first text of the page's row at y or below it, leftmost first. The pieces of one row
// stand up to a few pixels apart.
constexpr int kRowSlack = 3;

QWidget* firstTextAt(QWidget& page, int y) {
  const QList<QLabel*> labels = page.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  int row = std::numeric_limits<int>::max();
  for (const QLabel* label : labels) {
    if (label->y() >= y - kRowSlack) row = std::min(row, label->y());
  }
  QLabel* first = nullptr;
  for (QLabel* label : labels) {
    if (label->y() < y - kRowSlack || label->y() > row + kRowSlack) continue;
    if (first == nullptr || label->x() < first->x()) first = label;
  }
  return first;
}

}  // namespace

HelpWindow::HelpWindow(const std::vector<HelpCommand>& menuCommands, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      scrollArea_(new QScrollArea(this)) {
  setObjectName("helpWindow");
  setWindowTitle(QStringLiteral("Справка"));
  setFont(closestFont("MS Sans Serif", 11));
  move(kLeft, kTop);
  resize(kClientWidth, kClientHeight);

  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scrollArea_->setWidgetResizable(true);
  scrollArea_->setWidget(buildHelpPage(menuCommands));
  scrollArea_->setAccessibleName(QStringLiteral("Справка"));
  scrollArea_->setAccessibleDescription(QStringLiteral("Как писать программы для исполнителя"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea_);
}

void HelpWindow::showAndRaise() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void HelpWindow::showAt(std::optional<lang::Keyword> construct) {
  // Marked as shown first, so the first showing's own position does not override the place.
  shownBefore_ = true;
  showAndRaise();
  layout()->activate();
  // With no construct at the cursor (a blank line) the help opens where it first opens, not at
  // the last topic shown, which would read as the answer for this line.
  scrollArea_->verticalScrollBar()->setValue(
      construct ? std::max(0, helpPageYOf(*construct) - kAboveConstruct) : kFirstScrollY);
  // The keyboard's focus, and so a screen reader, starts at the construct's first text.
  if (construct) {
    if (QWidget* first = firstTextAt(*scrollArea_->widget(), helpPageYOf(*construct))) {
      first->setFocus(Qt::OtherFocusReason);
    }
  }
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HelpWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownBefore_) return;
  shownBefore_ = true;
  // The scroll range exists only once the layout has sized the scroll area.
  layout()->activate();
  scrollArea_->verticalScrollBar()->setValue(kFirstScrollY);
}

}  // namespace windows
