#include "app/window/menu_accessibility.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWindow>

// Exported by Qt's GUI library for its test library's key presses; Qt's name.
// NOLINTNEXTLINE(readability-identifier-naming)
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace app {
namespace {

bool isMenuWidget(const QObject* object) {
  return qobject_cast<const QMenu*>(object) != nullptr ||
         qobject_cast<const QMenuBar*>(object) != nullptr;
}

// The menu or menu bar an item is read in. An action shown in several is read in the one it
// was made for: the menu that owns it (QMenu::addAction), or, for the item that opens a
// submenu, the widget the submenu was made in (QMenuBar::addMenu); failing both, the first
// that shows it. Looked up afresh on every question, so an item whose menu is gone is read in
// the next one that still shows it, or is invalid, and never points at a deleted widget.
QWidget* ownerOf(const QAction& action) {
  const QList<QObject*> shownIn = action.associatedObjects();
  const QMenu* submenu = action.menu();
  for (QObject* madeFor : {action.parent(), submenu ? submenu->parent() : nullptr}) {
    if (isMenuWidget(madeFor) && shownIn.contains(madeFor)) return static_cast<QWidget*>(madeFor);
  }
  for (QObject* object : shownIn) {
    if (isMenuWidget(object)) return static_cast<QWidget*>(object);
  }
  return nullptr;
}

QAction* activeActionOf(QWidget* owner) {
  if (auto* menu = qobject_cast<QMenu*>(owner)) return menu->activeAction();
  if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar->activeAction();
  return nullptr;
}

// "&Файл" is read "Файл"; a doubled "&&" stands for one ampersand.
QString withoutMnemonic(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

// The shortcut, or the Alt key of the caption's mnemonic when there is none.
QString acceleratorOf(const QAction& action) {
  if (!action.shortcut().isEmpty()) return action.shortcut().toString();
  return QKeySequence::mnemonic(action.text()).toString(QKeySequence::NativeText);
}

class MenuItemInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit MenuItemInterface(QAction* action) : action_(action) {}

  bool isValid() const override { return owner() != nullptr; }
  QObject* object() const override { return action_; }
  QWindow* window() const override;

  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override { return submenu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  QString text(QAccessible::Text t) const override;
  // Names and descriptions come from the action; a screen reader does not rename items.
  void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

 private:
  QWidget* owner() const { return action_ ? ownerOf(*action_) : nullptr; }
  QMenu* submenu() const { return action_ ? action_->menu() : nullptr; }

  // The cache deletes this interface with its action; the pointer only guards a question
  // asked while the action is being destroyed.
  QPointer<QAction> action_;
};

QWindow* MenuItemInterface::window() const {
  const QWidget* own = owner();
  if (!own) return nullptr;
  if (QWindow* handle = own->windowHandle()) return handle;
  const QWidget* native = own->nativeParentWidget();
  return native ? native->windowHandle() : nullptr;
}

QAccessibleInterface* MenuItemInterface::parent() const {
  QWidget* own = owner();
  return own ? QAccessible::queryAccessibleInterface(own) : nullptr;
}

QAccessibleInterface* MenuItemInterface::child(int index) const {
  QMenu* menu = submenu();
  return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int MenuItemInterface::indexOfChild(const QAccessibleInterface* child) const {
  const QMenu* menu = submenu();
  return menu && child && child->object() == menu ? 0 : -1;
}

QAccessibleInterface* MenuItemInterface::childAt(int x, int y) const {
  QAccessibleInterface* menu = child(0);
  return menu && menu->rect().contains(x, y) ? menu : nullptr;
}

QString MenuItemInterface::text(QAccessible::Text t) const {
  if (!action_) return {};
  switch (t) {
    case QAccessible::Name: return withoutMnemonic(action_->text());
    // What the status bar shows for the item: "Сохранить проект в его файл; клавиша F1". Not the
    // tool tip, which falls back to the caption and would have the name read twice.
    case QAccessible::Description: return action_->statusTip();
    case QAccessible::Accelerator: return acceleratorOf(*action_);
    default: return {};
  }
}

QRect MenuItemInterface::rect() const {
  QWidget* own = owner();
  QRect inOwner;
  if (auto* bar = qobject_cast<QMenuBar*>(own)) {
    inOwner = bar->actionGeometry(action_);
  } else if (auto* menu = qobject_cast<QMenu*>(own)) {
    inOwner = menu->actionGeometry(action_);
  } else {
    return {};
  }
  return inOwner.translated(own->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemInterface::role() const {
  return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemInterface::state() const {
  QAccessible::State state;
  QWidget* own = owner();
  if (!own) {
    state.invisible = true;
    return state;
  }
  state.invisible = !own->testAttribute(Qt::WA_WState_Visible) || !action_->isVisible();
  state.disabled = action_->isSeparator() || !action_->isEnabled();
  // The arrow keys reach every enabled item; the one they stand on is the menu's active one.
  state.focusable = !state.disabled && action_->isVisible();
  state.focused = activeActionOf(own) == action_;
  state.hotTracked = own->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, own) != 0;
  state.checkable = action_->isCheckable();
  state.checked = action_->isChecked();
  state.hasPopup = submenu() != nullptr;
  return state;
}

void* MenuItemInterface::interface_cast(QAccessible::InterfaceType type) {
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                              : nullptr;
}

QStringList MenuItemInterface::actionNames() const {
  if (!action_ || action_->isSeparator()) return {};
  return {submenu() ? showMenuAction() : pressAction()};
}

// "Press" runs the item as a click does; "ShowMenu" opens its submenu, or closes it when open.
void MenuItemInterface::doAction(const QString& actionName) {
  if (!action_ || !action_->isEnabled()) return;
  if (actionName == pressAction()) {
    action_->trigger();
    return;
  }
  if (actionName != showMenuAction()) return;
  if (QMenu* menu = submenu(); menu && menu->isVisible()) {
    menu->hide();
  } else if (auto* bar = qobject_cast<QMenuBar*>(owner())) {
    bar->setActiveAction(action_);
  } else if (auto* parentMenu = qobject_cast<QMenu*>(owner())) {
    parentMenu->setActiveAction(action_);
  }
}

// Asked once for each class from the object's own up to QObject, so a subclass of QAction is
// answered at its QAction turn; whatever is not in a menu is left to Qt's own interfaces.
QAccessibleInterface* menuItemInterface(const QString& className, QObject* object) {
  if (className != QLatin1String("QAction")) return nullptr;
  auto* action = qobject_cast<QAction*>(object);
  if (!action || !ownerOf(*action)) return nullptr;
  return new MenuItemInterface(action);
}

}  // namespace

void installMenuItemAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(menuItemInterface);
    return true;
  }();
  (void)installed;
}

void describeMenuItem(QAction& action, const QString& description) {
  action.setStatusTip(description);
  action.setToolTip(description);
  action.setWhatsThis(description);
}

void describeMenu(QMenu& menu, const QString& description) {
  describeMenuItem(*menu.menuAction(), description);
  menu.setAccessibleName(menu.title());
  menu.setAccessibleDescription(description);
}

// The menu bar arms itself on the shortcut check of a lone Alt and turns its keyboard mode on
// or off at Alt's release; Qt gives no other way into that mode. The check goes through Qt's
// own shortcut path (the one its test library presses keys with): a bare event sent to the
// window is not seen as a key the user pressed.
void toggleMenuKeyboardMode(QMenuBar& bar) {
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr) target = bar.window();
  if (qt_sendShortcutOverrideEvent(target, 0, Qt::Key_Alt, Qt::AltModifier, QString(), false, 1)) {
    return;
  }
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace app
