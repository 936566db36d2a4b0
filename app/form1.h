#pragma once
// The main window: the program editor, the field with its marker, the command buttons,
// the error line, the task panel and the main menu. It holds the controls under their
// designer names and calls the core; it decides nothing the core can decide.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/editor_text.h"
#include "app/task_items.h"
#include "field/world.h"
#include "interp/executor.h"
#include "lang/normalize.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace app {

class Dialogs;
class FieldImage;
class MarkerOverlay;

class TForm1 : public QMainWindow, public interp::Executor {
  Q_OBJECT
 public:
  explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  // The new-project reset; throws (Windows-1251 message) when the settings cannot be used.
  void FormCreate();

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();

  void shag();
  void prizok();
  void cursorShow(std::uint16_t c, std::int32_t x, std::int32_t y);

  // interp::Executor: a program's command is a click of the matching button.
  void step() override { Button1Click(); }
  void turn() override { Button2Click(); }
  void jump() override { Button3Click(); }
  bool edgeAhead() const override { return world_.krai(); }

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

  field::World& world() { return world_; }
  const field::World& world() const { return world_; }
  field::ProgramText& programText() { return text_; }
  lang::LineList& lineList() { return ListBox1; }
  Dialogs& dialogs() { return dialogs_; }
  MarkerOverlay* markerOverlay() const { return Box2; }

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
  lang::LineList ListBox1;  // the normalized lines; never shown

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createMenu();
  void applyLayout();
  void showMarker();

  // Declared after the controls: the editor text wraps Rich1 and the world records into it.
  Dialogs& dialogs_;
  EditorText text_;
  field::World world_;
  QList<QKeySequence> menuShortcuts_;
};

}  // namespace app
