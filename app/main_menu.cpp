// The main menu of TForm1: every command of the program, with its shortcut.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/dialogs.h"
#include "app/form1.h"

namespace app {
namespace {

// Builds the main menu from tables: menuTable() gives the fixed menus, and two macro-generated
// arrays give the numbered tasks. createMenu() walks them and passes each row to one helper, which
// makes the action, sets its key and connects its handler through guarded(). The handlers at the
// end mostly forward to other members of TForm1 or to callbacks that may be unset.
struct Item {
  const char* caption;  // nullptr for a separator
  const char* name;
  QKeySequence shortcut;
  // Null for a separator; createMenu() connects nothing for such a row.
  void (TForm1::*handler)();
};

struct Menu {
  const char* caption;
  const char* name;
  std::vector<Item> items;
};

// Captions as pupils know them, spelling and the two blanks of "Новая  программа" included.
std::vector<Menu> menuTable() {
  return {
      {"Фаил",
       "N1",
       {{"Сохранить", "N12", QKeySequence(Qt::Key_F1), &TForm1::N12Click},
        {"Сохранить Как...", "N6", QKeySequence(Qt::Key_F2), &TForm1::N6Click},
        {"Загрузить", "N7", QKeySequence(Qt::Key_F3), &TForm1::N7Click},
        {"Новая  программа", "N15", QKeySequence(Qt::Key_F4), &TForm1::N15Click},
        {nullptr, "N11", {}, nullptr},
        {"Настройки", "N5", QKeySequence(Qt::CTRL | Qt::Key_Q), &TForm1::N5Click},
        {nullptr, "N13", {}, nullptr},
        {"Интерпритировать", "N14", QKeySequence(Qt::Key_F9), &TForm1::N14Click}}},
      {"Правка",
       "N3",
       {{"Отменить последнее действие", "N8", QKeySequence(Qt::CTRL | Qt::Key_A),
         &TForm1::N8Click}}},
      {"Задачи", "N16", {}},
      {"Информация",
       "N2",
       {{"Разработчики", "N9", {}, &TForm1::N9Click},
        {"Помощ отмороженным", "N10", {}, &TForm1::N10Click}}},
  };
}

struct TaskItem {
  const char* name;
  std::uint16_t number;
  void (TForm1::*handler)();
};

// One list entry yields the object name, the number and the handler from the same token: (N50, 3)
// would become {"N50", 3, &TForm1::N50Click}.
#define ZOLT_TASK_ROW(item, k) {#item, k, &TForm1::item##Click},
const TaskItem kManualTasks[] = {ZOLT_MANUAL_TASK_ITEMS(ZOLT_TASK_ROW)};
const TaskItem kProgramTasks[] = {ZOLT_PROGRAM_TASK_ITEMS(ZOLT_TASK_ROW)};
#undef ZOLT_TASK_ROW

}  // namespace

// Expands the same lists as the task tables, so the number in a task's caption is also the one its
// handler passes to zagruzit().
#define ZOLT_DEFINE_TASK_HANDLER(item, k) \
  void TForm1::item##Click() { zagruzit(k); }
ZOLT_MANUAL_TASK_ITEMS(ZOLT_DEFINE_TASK_HANDLER)
ZOLT_PROGRAM_TASK_ITEMS(ZOLT_DEFINE_TASK_HANDLER)
#undef ZOLT_DEFINE_TASK_HANDLER

void TForm1::createMenu() {
  // Meant to run once per window: a second call would add every menu again and append each
  // shortcut twice.
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  auto addItem = [this](QMenu* menu, const char* caption, const char* name,
                        const QKeySequence& shortcut, void (TForm1::*handler)()) {
    QAction* action = caption ? menu->addAction(QString::fromUtf8(caption)) : menu->addSeparator();
    action->setObjectName(QString::fromLatin1(name));
    // Separators stop here, already named; a captioned row without a handler would appear but lose
    // its shortcut too.
    if (!handler) return;
    if (!shortcut.isEmpty()) {
      action->setShortcut(shortcut);
      // The shortcuts act in every window of the program while the main window is usable.
      action->setShortcutContext(Qt::ApplicationShortcut);
      menuShortcuts_.append(shortcut);
    }
    connect(action, &QAction::triggered, this, [this, handler] { guarded([=, this] { (this->*handler)(); }); });
  };
  for (const Menu& m : menuTable()) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(QString::fromLatin1(m.name));
    for (const Item& it : m.items) addItem(menu, it.caption, it.name, it.shortcut, it.handler);
    // Compared as text, since == on two char pointers would compare addresses. Only this menu,
    // whose table row is empty, gets the task submenus.
    if (std::string_view(m.name) != "N16") continue;
    QMenu* manual = menu->addMenu(QStringLiteral("Задачи для ручного режима"));
    manual->setObjectName(QStringLiteral("N4"));
    QMenu* program = menu->addMenu(QStringLiteral("Задачи для программного режима"));
    program->setObjectName(QStringLiteral("N21"));
    for (const TaskItem& t : kManualTasks) {
      // The temporary string lives until the call returns, long enough because addItem copies the
      // caption into a QString.
      addItem(manual, ("Задача №" + std::to_string(t.number)).c_str(), t.name, {}, t.handler);
    }
    for (const TaskItem& t : kProgramTasks) {
      addItem(program, ("Задача №" + std::to_string(t.number)).c_str(), t.name, {}, t.handler);
    }
    addItem(menu, nullptr, "N19", {}, nullptr);
    addItem(menu, "Нет задачи", "N20", {}, &TForm1::N20Click);
  }
}

void TForm1::N15Click() {
  // Declining leaves the project untouched; only consent reaches FormCreate().
  if (!dialogs_.askOkCancel(
          this, QStringLiteral("При создании нового проекта все не сохраненые данные будут потеряны."))) {
    return;
  }
  FormCreate();
}

void TForm1::N5Click() {
  // With no callback set, the item does nothing.
  if (showSettings) showSettings();
}

void TForm1::N14Click() { Button4Click(); }

void TForm1::N9Click() {
  if (showAbout) showAbout();
}

void TForm1::N10Click() {
  if (showHelp) showHelp();
}

}  // namespace app
