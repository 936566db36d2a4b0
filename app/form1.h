#pragma once
// The main window: the program editor, the field with its marker, the command buttons,
// the error line, the task panel and the main menu. It holds the controls under their
// designer names and calls the core; it decides nothing the core can decide.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/dialogs.h"
#include "app/editor_text.h"
#include "app/task_items.h"
#include "field/world.h"
#include "files/project_commands.h"
#include "files/task_library.h"
#include "interp/run_host.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace app {

class FieldImage;
class MarkerOverlay;

// It lends itself to the interpreter (RunHost: the executor is its buttons) and to the
// project commands (ProjectWindow).
class TForm1 : public QMainWindow, public interp::RunHost, public files::ProjectWindow {
  Q_OBJECT
 public:
  explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The new-project reset; throws (Windows-1251 message) when the settings cannot be used.
  void FormCreate() override;

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click() override;

  void shag();
  void prizok();
  void cursorShow(std::uint16_t c, std::int32_t x, std::int32_t y);

  // interp::Executor: a program's command is a click of the matching button.
  void step() override { Button1Click(); }
  void turn() override { Button2Click(); }
  void jump() override { Button3Click(); }
  bool edgeAhead() const override { return world_.krai(); }

  // interp::RunHost and files::ProjectWindow.
  field::World& world() override { return world_; }
  field::ProgramText& editor() override { return text_; }
  field::ProgramText& programText() override { return text_; }
  void repaintField() override;
  void setErrorLine(const std::string& text) override;
  void setTitle(const std::string& text) override;
  std::string title() const override;
  std::uint16_t cellSize() const override { return world_.CellSize; }
  std::uint16_t workMode() const override { return world_.WorkMode; }

  // Menu handlers.
  void N12Click();
  void N6Click();
  void N7Click();
  void N15Click();
  void N5Click();
  void N14Click();
  void N8Click();
  void N9Click();
  void N10Click();
  void N20Click();
#define ZOLT_DECLARE_TASK_HANDLER(name, number) void name##Click();
  ZOLT_MANUAL_TASK_ITEMS(ZOLT_DECLARE_TASK_HANDLER)
  ZOLT_PROGRAM_TASK_ITEMS(ZOLT_DECLARE_TASK_HANDLER)
#undef ZOLT_DECLARE_TASK_HANDLER
  void zagruzit(std::uint16_t number);

  // Runs f and shows any failure in the error box: no exception crosses the event loop.
  void guarded(const std::function<void()>& f);

  const field::World& world() const { return world_; }
  const lang::LineList& ListBox1() const { return runState_.ListBox1; }
  Dialogs& dialogs() { return dialogs_; }

  // The other windows, shown by the menu; set once at start-up.
  std::function<void()> showSettings;  // the settings dialog's refresh and show
  std::function<void()> showAbout;
  std::function<void()> showHelp;

  // Controls under their designer names.
  QLabel* Label2 = nullptr;
  QPlainTextEdit* Rich1 = nullptr;
  QLabel* Label1 = nullptr;
  FieldImage* mage1 = nullptr;
  MarkerOverlay* Box2 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label3 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label4 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createMenu();
  void applyLayout();
  void showMarker();
  void showTask(const files::TaskLook& look);

  // Declared after the controls: the editor text wraps Rich1 and the world records into it.
  Dialogs& dialogs_;
  EditorText text_;
  field::World world_;
  interp::RunState runState_;  // holds ListBox1, the normalized lines, never shown
  files::ProjectCommands projects_;
  files::TaskPanel tasks_;
  QList<QKeySequence> menuShortcuts_;
};

}  // namespace app
