// The main menu of the main window: every command of the program, with its shortcut.
#include "app/window/main_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <array>
#include <string>
#include <vector>

#include "app/dialogs/dialogs.h"
#include "app/window/main_window.h"
#include "app/window/menu_accessibility.h"
#include "app/window/task_menu.h"
#include "check/task_reference.h"

namespace app {
namespace {

// Whether a command may be used while a program runs. Only what cannot change the field, the
// program, the settings or the project is; everything else is locked for the run's length.
enum class DuringRun { kLocked, kUsable };

// One row of the table. Rows are brace-initialised by position, so a new field belongs at the end
// with a default, or every row has to change. A separator has neither caption nor handler but
// still carries a name.
struct Item {
  const char* caption;  // nullptr for a separator
  // Becomes the QAction's object name, and code looks items up by it: "stopAction" and
  // "pauseAction" in the constructor, "largeViewAction" in MainWindow::setViewScale,
  // "runSeparator" as the place for the speed choices. Rename it in both places.
  const char* name;
  const char* purpose;  // what the item does, as a screen reader says it after the caption
  // An empty sequence means no shortcut; the item then adds nothing to shortcuts_ and its spoken
  // text names no key.
  QKeySequence shortcut;
  void (MainWindow::*handler)();
  // Locked by default, so a new row that says nothing about runs cannot be used during one.
  DuringRun duringRun = DuringRun::kLocked;
  // What the help page tells of an item added since the page was written, a page line each;
  // none for the items the menu always had, which the page does not list.
  std::array<const char*, 3> help{};
};

struct Menu {
  const char* caption;
  // Also the object name; the constructor compares it with "tasksMenu" to decide which menu gets
  // the numbered tasks.
  const char* name;
  const char* description;  // what a screen reader says the menu holds
  std::vector<Item> items;
};

// Captions as pupils know them, spelling and the two blanks of "Новая  программа" included.
std::vector<Menu> menuTable() {
  // The order of the rows is the order on screen and the order of the help page's list. The table
  // is built afresh on each call, so callers copy what they need to keep beyond their loop.
  return {
      {"Фаил",
       "fileMenu",
       "Сохранение и загрузка проекта, новая программа, настройки, выполнение, рисунок и печать",
       {{"Сохранить", "saveAction", "Сохранить проект в его файл", QKeySequence(Qt::Key_F1),
         &MainWindow::save},
        {"Сохранить Как...", "saveAsAction", "Сохранить проект в файл с новым именем",
         QKeySequence(Qt::Key_F2), &MainWindow::saveAs},
        {"Загрузить", "loadAction", "Открыть сохранённый проект", QKeySequence(Qt::Key_F3),
         &MainWindow::load},
        {"Новая  программа", "newProgramAction", "Начать новую программу на чистом поле",
         QKeySequence(Qt::Key_F4), &MainWindow::newProgram},
        {nullptr, "fileSeparator1", nullptr, {}, nullptr},
        {"Настройки", "settingsAction", "Размер клеток поля и режим работы",
         QKeySequence(Qt::CTRL | Qt::Key_Q), &MainWindow::openSettings},
        {nullptr, "fileSeparator2", nullptr, {}, nullptr},
        {"Интерпритировать",
         "runAction",
         "Выполнить программу",
         QKeySequence(Qt::Key_F9),
         &MainWindow::runProgram,
         DuringRun::kLocked,
         {"- запускает программу, как и кнопка «Выполнить». Скорость выбирается в меню",
          "«Выполнение»: «Без задержки», «Быстро», «Медленно» или «По шагам». При всех, кроме",
          "«Без задержки», выполняемая строка программы выделяется цветом."}},
        {nullptr, "fileSeparator3", nullptr, {}, nullptr},
        {"Сохранить рисунок…",
         "savePictureAction",
         "Сохранить рисунок поля в файл PNG или SVG",
         QKeySequence(Qt::CTRL | Qt::Key_E),
         &MainWindow::savePicture,
         DuringRun::kLocked,
         {"- сохраняет рисунок поля в файл PNG или SVG."}},
        {"Печать…",
         "printAction",
         "Напечатать программу и рисунок поля",
         QKeySequence(Qt::CTRL | Qt::Key_P),
         &MainWindow::printProject,
         DuringRun::kLocked,
         {"- печатает название проекта, рисунок поля и текст программы."}},
        {"Сдать работу",
         "handInAction",
         "Сдать копию проекта учителю в папку класса, под своим именем и номером задачи",
         {},
         &MainWindow::handIn,
         DuringRun::kLocked,
         {"- сдаёт копию программы учителю в папку класса: под вашим именем и номером",
          "выбранной задачи. Сданное раньше остаётся, каждая сдача - отдельный файл."}}}},
      {"Правка",
       "editMenu",
       "Отмена последнего действия",
       {{"Отменить последнее действие", "undoAction", "Отменить последнюю команду исполнителя",
         QKeySequence(Qt::CTRL | Qt::Key_A), &MainWindow::undoLastCommand}}},
      // The task submenus and "Нет задачи" come first (addTaskItems); these follow them.
      {"Задачи",
       "tasksMenu",
       "Задачи для ручного и программного режима, проверка решения",
       {{nullptr, "checkSeparator", nullptr, {}, nullptr},
        {"Проверить",
         "checkAction",
         "Проверить, решает ли программа выбранную задачу",
         QKeySequence(Qt::Key_F7),
         &MainWindow::checkTask,
         DuringRun::kLocked,
         {"- в меню «Задачи» выполняет программу и сравнивает рисунок с решением выбранной задачи:",
          "недостающие линии показаны синим цветом, лишние - красным."}},
        {"Сохранить как задачу…",
         "saveAsTaskAction",
         "Сохранить проект как новую задачу",
         {},
         &MainWindow::saveAsTask,
         DuringRun::kLocked,
         {"- в меню «Задачи» делает из нарисованного новую задачу: текст, картинку и решение."}},
        {"Изменить задачу…",
         "editTaskAction",
         "Открыть задачу учителя, изменить её текст или картинку и сохранить",
         {},
         &MainWindow::editTask,
         DuringRun::kLocked,
         {"- в меню «Задачи» открывает задачу учителя (номера 42–999) или начинает новую: текст",
          "в несколько строк, картинка и решение - прежние или с поля."}},
        {"Папка класса…",
         "classFolderAction",
         "Выбрать общую папку класса: задачи учителя, образцы решений и сданные работы",
         {},
         &MainWindow::chooseClassFolder,
         DuringRun::kLocked,
         {"- в меню «Задачи» выбирает общую папку класса (например, на сетевом диске): там",
          "задачи учителя для всех учеников, образцы решений и сданные работы."}},
        {"Проверить класс…",
         "checkClassAction",
         "Проверить сданные работы класса по задаче, открыть страницу проверки и записать журнал",
         {},
         &MainWindow::checkClass,
         DuringRun::kLocked,
         {"- в меню «Задачи» проверяет все работы из папки сданных работ по задаче и открывает",
          "страницу проверки в браузере; рядом записывается журнал .xlsx с оценками из файла",
          "«Оценки.txt» папки класса."}}}},
      {"Информация",
       "infoMenu",
       "Разработчики программы и помощь по языку",
       {{"Разработчики",
         "aboutAction",
         "Сведения о разработчиках программы",
         {},
         &MainWindow::openAboutBox,
         DuringRun::kUsable},
        {"Помощ отмороженным",
         "helpAction",
         "Справка по языку программ исполнителя",
         {},
         &MainWindow::openHelpWindow,
         DuringRun::kUsable}}},
      // Run control; the speed choices follow the first separator.
      {"Выполнение",
       "runMenu",
       "Остановка программы, выполнение по строкам и скорость выполнения",
       {{"Стоп",
         "stopAction",
         "Остановить выполняемую программу",
         QKeySequence(Qt::Key_Escape),
         &MainWindow::stopRun,
         DuringRun::kUsable,
         {"- останавливает программу совсем. Нарисованное остаётся на поле, а строка ошибки "
          "сообщает,",
          "что программу остановили."}},
        {"Следующая строка",
         "nextLineAction",
         "Выполнить следующую строку программы",
         QKeySequence(Qt::Key_F8),
         &MainWindow::runNextLine,
         DuringRun::kUsable,
         {"- при скорости «По шагам» выполняет одну следующую строку программы. Во время паузы "
          "тоже",
          "выполняет одну строку."}},
        {nullptr, "runSeparator", nullptr, {}, nullptr},
        {nullptr, "pauseSeparator", nullptr, {}, nullptr},
        // Its caption says what it does now: "Пауза" or "Продолжить".
        {"Пауза",
         "pauseAction",
         "Приостановить выполняемую программу или продолжить её",
         QKeySequence(Qt::Key_F6),
         &MainWindow::togglePause,
         DuringRun::kUsable,
         {"- во время выполнения, в меню «Выполнение», ненадолго останавливает программу, а",
          "«Продолжить» продолжает её с того же места."}}}},
      {"Вид",
       "viewMenu",
       "Состояние исполнителя, ход выполнения и крупный вид",
       {{"Исполнитель",
         "inspectorAction",
         "Где исполнитель, куда смотрит, что выполнено, и ход выполнения программы",
         QKeySequence(Qt::Key_F12),
         &MainWindow::openInspector,
         DuringRun::kUsable,
         {"- открывает окно, где сказано, где стоит исполнитель, куда он смотрит и сколько строк",
          "выполнено. Ползунок в нём показывает поле таким, каким оно было после любой строки",
          "последнего выполнения."}},
        {"Крупно",
         "largeViewAction",
         "Поле и программа в полтора раза крупнее, в два раза, и снова как обычно",
         QKeySequence(Qt::Key_F11),
         &MainWindow::cycleLargeView,
         DuringRun::kUsable,
         {"- делает поле и текст программы в полтора раза крупнее, при следующем нажатии - в два",
          "раза, а потом снова обычными."}},
        {"Для проектора",
         "projectorAction",
         "Поле во весь экран, для проектора",
         QKeySequence(Qt::Key_F5),
         &MainWindow::toggleProjector,
         DuringRun::kUsable,
         {"- показывает поле во весь экран, как можно крупнее, чтобы класс видел его на",
          "проекторе. F5 или Escape возвращают к окну программы."}},
        {"Что нарисовано",
         "drawingWordsAction",
         "Сказать, что нарисовано на поле: линии по порядку, куда и на сколько клеток",
         QKeySequence(Qt::CTRL | Qt::Key_D),
         &MainWindow::tellDrawing,
         DuringRun::kUsable,
         {"- говорит программе чтения с экрана, что нарисовано на поле: каждую линию от её начала,",
          "куда и на сколько клеток она идёт."}}}},
  };
}

}  // namespace

// Walks the same table as the constructor, so a caption or shortcut changed there changes on the
// help page too. It needs no window or menu bar to exist.
std::vector<windows::HelpCommand> menuHelp() {
  std::vector<windows::HelpCommand> told;
  for (const Menu& m : menuTable()) {
    for (const Item& it : m.items) {
      // Only the first help line is tested, so an item's help has to start at index 0. This also
      // passes over the separators, whose help is empty, before their null caption could reach
      // fromUtf8.
      if (it.help[0] == nullptr) continue;
      windows::HelpCommand command{QString::fromUtf8(it.caption), {}};
      // "Печать…" has Ctrl+P and is listed with that key in brackets after two blanks; "Сдать
      // работу" has no shortcut and stays a bare caption.
      if (!it.shortcut.isEmpty()) {
        command.caption +=
            QStringLiteral("  (%1)").arg(it.shortcut.toString(QKeySequence::NativeText));
      }
      for (const char* line : it.help) {
        // The array holds three lines and the unused ones are null: "Печать…" fills one and gives
        // one page line, "Исполнитель" fills all three.
        if (line != nullptr) command.lines << QString::fromUtf8(line);
      }
      told.push_back(std::move(command));
    }
  }
  return told;
}

// Builds the menus in table order through addItem, which names, describes, connects and, where
// needed, locks each action. The numbered tasks, the speed choices and the extras of the task menu
// are put in at fixed points of that walk. The stop and pause items are looked up by name only
// after it, when they exist.
MainMenu::MainMenu(MainWindow& window, QMenuBar& menuBar) : QObject(&window), window_(window) {
  installMenuItemAccessibility();
  QMenuBar* bar = &menuBar;
  bar->setObjectName(QStringLiteral("mainMenu"));
  // Every item runs inside the one exception boundary; only items with a shortcut add one.
  // Items are locked during a run unless they say otherwise.
  auto addItem = [this](QMenu* menu, const QString& caption, const QString& name,
                        const QString& purpose, const QKeySequence& shortcut,
                        const std::function<void()>& handler,
                        DuringRun duringRun = DuringRun::kLocked) -> QAction* {
    // An empty caption is what makes a separator; the null captions of the table arrive here as
    // empty strings.
    QAction* action = caption.isEmpty() ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    // Separators leave here, before the description, the shortcut and the locking, so showRun
    // never touches them.
    if (!handler) return action;
    // The key is spoken as part of the description, for example "Выполнить программу; клавиша F9".
    // Both values go into one arg call, so a percent sign in the purpose could not be taken for a
    // placeholder.
    describeMenuItem(*action, shortcut.isEmpty()
                                  ? purpose
                                  : QStringLiteral("%1; клавиша %2")
                                        .arg(purpose, shortcut.toString(QKeySequence::NativeText)));
    if (!shortcut.isEmpty()) {
      action->setShortcut(shortcut);
      // The shortcuts act in every window of the program while the main window is usable.
      action->setShortcutContext(Qt::ApplicationShortcut);
      // MainWindow hands the address of this list to its input filter as the menu shortcuts. A key
      // missing from it would not be among those the filter knows, even though the action has it.
      shortcuts_.append(shortcut);
    }
    // Usable items go through guardedAlways, which only turns exceptions into an error box. They
    // are not in lockedDuringRun_, so showRun leaves them enabled; the stop and pause items alone
    // get their state from the run. The handler is captured by value, since the parameter refers
    // to an object that is gone once the menu is built.
    if (duringRun == DuringRun::kUsable) {
      connect(action, &QAction::triggered, this,
              [this, handler] { window_.guardedAlways(handler); });
    } else {
      lockedDuringRun_.append(action);
      // guarded first asks lesson_.admit() and drops the command if it is refused, so a locked
      // item does nothing during a held run even if its action were still enabled.
      connect(action, &QAction::triggered, this, [this, handler] { window_.guarded(handler); });
    }
    return action;
  };
  // Puts the generated items at the top of the task menu: two submenus, a separator and "Нет
  // задачи". They are made in code because their number follows from the check:: constants rather
  // than from table rows.
  auto addTaskItems = [this, &addItem](QMenu* menu) {
    QMenu* manual = menu->addMenu(QStringLiteral("Задачи для ручного режима"));
    manual->setObjectName(QStringLiteral("manualTasksMenu"));
    QMenu* program = menu->addMenu(QStringLiteral("Задачи для программного режима"));
    program->setObjectName(QStringLiteral("programTasksMenu"));
    describeMenu(*manual, QStringLiteral("Задачи с %1 по %2 для ручного режима")
                              .arg(check::kFirstTask)
                              .arg(check::kLastManualTask));
    // The second range starts one past the last manual task, matching the choice of submenu in the
    // loop below, so no task is in both or in neither.
    describeMenu(*program, QStringLiteral("Задачи с %1 по %2 для программного режима")
                               .arg(check::kLastManualTask + 1)
                               .arg(check::kLastTask));
    // Disabling a submenu's own action keeps the whole submenu from opening during a run. The
    // tasks inside are locked as well, because addItem adds each of them to the same list.
    lockedDuringRun_.append({manual->menuAction(), program->menuAction()});
    // Item n loads task n.
    for (std::uint16_t n = check::kFirstTask; n <= check::kLastTask; ++n) {
      // Task kLastManualTask still goes to the manual submenu and the next one to the program
      // submenu. The handler captures n by value, as it runs long after the loop has ended.
      addItem(n <= check::kLastManualTask ? manual : program, QStringLiteral("Задача №%1").arg(n),
              QStringLiteral("taskAction%1").arg(n),
              QStringLiteral("Показать текст и картинку задачи №%1").arg(n), {},
              [this, n] { window_.loadTask(n); });
    }
    addItem(menu, QString(), QStringLiteral("tasksSeparator"), QString(), {}, nullptr);
    addItem(menu, QStringLiteral("Нет задачи"), QStringLiteral("noTaskAction"),
            QStringLiteral("Работать без задачи: убрать её текст и картинку"), {},
            [this] { window_.showNoTask(); });
  };
  // The table is a temporary that lives until this loop ends. Strings are turned into QString and
  // member pointers are copied inside the body, so nothing refers to it afterwards.
  for (const Menu& m : menuTable()) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(QString::fromLatin1(m.name));
    describeMenu(*menu, QString::fromUtf8(m.description));
    // Has to come before the table's own items, the first of which is the separator that divides
    // the tasks from "Проверить" and the commands after it.
    if (std::string_view(m.name) == "tasksMenu") addTaskItems(menu);
    for (const Item& it : m.items) {
      std::function<void()> handler;
      // Binds the member function pointer to the window. For a separator the pointer is null, the
      // std::function stays empty and addItem takes that as the sign to stop early.
      if (it.handler) handler = [this, h = it.handler] { (window_.*h)(); };
      addItem(menu, it.caption ? QString::fromUtf8(it.caption) : QString(),
              QString::fromLatin1(it.name), QString::fromUtf8(it.purpose), it.shortcut, handler,
              it.duringRun);
      // The speeds go in right after this separator, so the menu reads: stop, next line,
      // separator, four speeds, separator, pause.
      if (std::string_view(it.name) == "runSeparator") addSpeedChoices(menu);
    }
    if (std::string_view(m.name) == "tasksMenu") {
      // Runs after the table's items are in the menu. Tasks chosen through this callback do not
      // pass through addItem, so it wraps loadTask in guarded itself; without that a held run
      // would not refuse them and an exception would leave the slot.
      addTaskMenuExtras(*menu, lockedDuringRun_, [this](std::uint16_t n) {
        window_.guarded([this, n] { window_.loadTask(n); });
      });
    }
  }
  // Only a run can be stopped or paused; a live Esc would also take the key from every dialog.
  stopAction_ = bar->findChild<QAction*>(QStringLiteral("stopAction"));
  // findChild searches all levels below the bar and finds the action under its menu. It returns
  // null for an unknown name, so this line depends on the table keeping a row called "stopAction".
  stopAction_->setEnabled(false);
  pauseAction_ = bar->findChild<QAction*>(QStringLiteral("pauseAction"));
  // Starts disabled like the stop item; showRun enables it once the state says the run can be
  // paused.
  pauseAction_->setEnabled(false);
  // F10 gives the menus from the keyboard, as on the other desktops pupils meet: the same
  // keyboard mode as Alt, the first menu lit and the arrows going from menu to menu.
  auto* openMenus = new QShortcut(QKeySequence(Qt::Key_F10), &window);
  // A separate QShortcut, so F10 is not in shortcuts_. It also keeps the default window context,
  // unlike the items' shortcuts, which act across the application.
  connect(openMenus, &QShortcut::activated, this, [bar] { toggleMenuKeyboardMode(*bar); });
}

// Adds the four speeds as a radio group. They are checkable and so bypass addItem, which means the
// name, the description and the exception boundary are set here by hand. They have no shortcuts
// and are not in lockedDuringRun_, so the speed can be changed while a program runs.
void MainMenu::addSpeedChoices(QMenu* menu) {
  struct Choice {
    const char* caption;
    const char* name;
    const char* purpose;
    RunSpeed speed;
  };
  const Choice choices[] = {
      {"Без задержки", "speedNoDelayAction", "Выполнять программу сразу, без остановок",
       RunSpeed::kNoDelay},
      {"Быстро", "speedFastAction", "Выполнять программу с короткой паузой на каждой строке",
       RunSpeed::kFast},
      {"Медленно", "speedSlowAction", "Выполнять программу с долгой паузой на каждой строке",
       RunSpeed::kSlow},
      {"По шагам", "speedStepsAction",
       "Выполнять программу по одной строке: следующую выполняет клавиша F8",
       RunSpeed::kStepByStep}};
  // The exclusive group keeps one speed ticked: choosing "Медленно" clears the tick at "Быстро"
  // without any code here. The menu owns the group.
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (const Choice& c : choices) {
    QAction* action = menu->addAction(QString::fromUtf8(c.caption));
    action->setObjectName(QString::fromLatin1(c.name));
    action->setCheckable(true);
    // Read once, while the menu is built, so the window's speed has to be set by then; the
    // MainWindow constructor calls lesson_.setSpeed before it makes the menu. Ticking the action
    // here does not emit triggered, so it does not call setRunSpeed.
    action->setChecked(c.speed == window_.runSpeed());
    describeMenuItem(*action, QString::fromUtf8(c.purpose));
    group->addAction(action);
    // The speed is copied into the handler because c refers to the local array, which is gone when
    // the item is clicked.
    connect(action, &QAction::triggered, this, [this, speed = c.speed] {
      window_.guardedAlways([this, speed] { window_.setRunSpeed(speed); });
    });
  }
}

// The lesson refuses every command while a run is held; the items say so by being disabled.
void MainMenu::showRun(const LessonState& state) {
  // Covers the numbered tasks and their submenus as well as the table's locked items. The same
  // loop unlocks them all when the run ends, so an item that must stay disabled for another reason
  // cannot simply be in this list.
  for (QAction* action : lockedDuringRun_) action->setEnabled(!state.running());
  stopAction_->setEnabled(state.running());
  const bool waiting = state.phase == RunPhase::kWaiting;
  // The caption names what the next press will do: "Продолжить" while the run waits, "Пауза" in
  // every other phase, including when nothing runs.
  pauseAction_->setText(waiting ? QStringLiteral("Продолжить") : QStringLiteral("Пауза"));
  // Follows pausable rather than running(), so during a run that cannot be paused "Стоп" is live
  // while this item stays grey.
  pauseAction_->setEnabled(state.pausable);
}

}  // namespace app
