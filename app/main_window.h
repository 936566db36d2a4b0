#pragma once
// The main window: the program editor, the field with its marker, the command buttons,
// the error line, the task panel and the main menu. It holds the controls and calls the
// core; it decides nothing the core can decide.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/dialogs.h"
#include "app/editor_text.h"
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

class FieldView;
class MarkerOverlay;

// It lends itself to the interpreter (RunHost: the executor is its buttons) and to the
// project commands (ProjectWindow).
class MainWindow : public QMainWindow, public interp::RunHost, public files::ProjectWindow {
  Q_OBJECT
 public:
  explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The new-project reset; throws (Windows-1251 message) when the settings cannot be used.
  void resetProject() override;

  // The three command buttons. A program's commands come here too, so that a program step
  // does exactly what a press of the button does, marker included.
  void step() override;
  void turn() override;
  void jump() override;
  bool edgeAhead() const override { return world_.edgeAhead(); }
  // "Выполнить", also F9 and the replay after loading a manual-mode project.
  void runProgram() override;
  void showMarkerAt(std::uint16_t cellSize, std::int32_t x, std::int32_t y);

  // interp::RunHost and files::ProjectWindow.
  field::World& world() override { return world_; }
  field::ProgramText& editor() override { return text_; }
  field::ProgramText& programText() override { return text_; }
  void repaintField() override;
  void setErrorLine(const std::string& text) override;
  void setTitle(const std::string& text) override;
  std::string title() const override;
  std::uint16_t cellSize() const override { return world_.cellSize(); }
  field::WorkingMode workingMode() const override { return world_.workingMode(); }

  // Menu commands.
  void save();
  void saveAs();
  void load();
  void newProgram();
  void openSettings();
  void undoLastCommand();
  void openAboutBox();
  void openHelpWindow();
  void loadTask(std::uint16_t number);
  void showNoTask();
  // "Проверить" and "Сохранить как задачу…", in task_commands.cpp.
  void checkTask();
  void saveAsTask();

  // Runs f and shows any failure in the error box: no exception crosses the event loop.
  void guarded(const std::function<void()>& f);

  const field::World& world() const { return world_; }
  const lang::LineList& normalizedLines() const { return runState_.lines; }
  Dialogs& dialogs() { return dialogs_; }

  // The other windows, shown by the menu; set once at start-up.
  std::function<void()> showSettings;  // the settings dialog's refresh and show
  std::function<void()> showAbout;
  std::function<void()> showHelp;

  QLabel* codeLabel = nullptr;
  QPlainTextEdit* programEditor = nullptr;
  QLabel* titleLabel = nullptr;
  FieldView* fieldView = nullptr;
  MarkerOverlay* markerOverlay = nullptr;
  QPushButton* turnButton = nullptr;
  QPushButton* stepButton = nullptr;
  QPushButton* jumpButton = nullptr;
  QPushButton* runButton = nullptr;
  QLineEdit* errorLine = nullptr;
  QLabel* taskTextLabel = nullptr;
  QPlainTextEdit* taskText = nullptr;
  QFrame* pictureFrame = nullptr;
  QLabel* taskPicture = nullptr;
  QLabel* noPictureLabel = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createMenu();
  void applyLayout();
  void showMarker();
  void showTask(const files::TaskLook& look);

  // Declared after the controls: the editor text wraps programEditor and the world records
  // into it.
  Dialogs& dialogs_;
  EditorText text_;
  field::World world_;
  interp::RunState runState_;  // the normalized lines of the last run, never shown
  files::ProjectCommands projects_;
  files::TaskPanel tasks_;
  QList<QKeySequence> menuShortcuts_;
};

}  // namespace app
