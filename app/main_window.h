#pragma once
// The main window: the program editor, the field with its marker, the command buttons,
// the error line, the task panel and the main menu. It holds the controls and calls the
// core; it decides nothing the core can decide.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "app/close_guard.h"
#include "app/dialogs.h"
#include "app/editor_text.h"
#include "app/field_view.h"
#include "app/lesson.h"
#include "app/lesson_host.h"
#include "app/program_editor.h"
#include "app/project_commands.h"
#include "app/run_driver.h"
#include "app/scaled_field_image.h"
#include "app/title_label.h"
#include "field/world.h"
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
class InspectorWindow;
class MarkerOverlay;
class PrintDialog;

// The layout and the wiring: the lesson runs its programs through its own host, which the
// window watches (LessonView); the project commands reach the lesson through it
// (ProjectWindow).
class MainWindow : public QMainWindow, public LessonView, public ProjectWindow {
  Q_OBJECT
 public:
  explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The new-project reset; throws (Windows-1251 message) when the settings cannot be used.
  void resetProject() override;

  // The three command buttons: the lesson's executor moves as a program's step moves it.
  void step();
  void turn();
  void jump();
  // "Выполнить", also F9: starts a run at the chosen speed and returns at once; the window's
  // timer advances it.
  void runProgram();
  // The replay after loading a manual-mode project, at full speed.
  void replayLoadedProject() override;
  void showMarkerAt(std::uint16_t cellSize, std::int32_t x, std::int32_t y);

  // LessonView.
  void fieldRedrawn() override { repaintField(); }
  void executorMoved() override { showMarker(); }
  void errorLineChanged(const std::string& text) override;
  void faultEntryChanged(std::optional<std::uint16_t> entry) override;

  // ProjectWindow.
  field::World& world() { return lesson_.world(); }
  field::ProgramText& programText() override { return text_; }
  // Shows the field's image as it is now; the arrow is gone until the next command paints it.
  void repaintField();
  void setTitle(const std::string& text) override;
  std::string title() const override { return lesson_.title(); }
  std::uint16_t cellSize() const override { return lesson_.world().cellSize(); }
  field::WorkingMode workingMode() const override { return lesson_.world().workingMode(); }
  void programMatchesFile() override { closeGuard_.markUnchanged(); }
  // The program text has changed since the last save, load or new program.
  bool programChanged() const { return !lesson_.saved(); }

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
  // A project named on the command line (a double-click on a .zlt file); a failure is shown
  // in the error box.
  void openProject(const std::filesystem::path& path);
  void showNoTask();
  void savePicture();   // "Сохранить рисунок…"
  void printProject();  // "Печать…"
  // "Проверить" and "Сохранить как задачу…", in task_commands.cpp.
  void checkTask();
  void saveAsTask();

  // Runs f and shows any failure in the error box: no exception crosses the event loop.
  // While a run is held f is refused: every command that could change the lesson (the field,
  // the program, the settings, the project, the task) comes through here, so none can start
  // inside a run. The menu, the buttons and the editor are locked from the same state.
  void guarded(const std::function<void()>& f);
  // The same exception boundary for the few commands that are safe during a run (help,
  // about, stop, the speed).
  void guardedAlways(const std::function<void()>& f);

  // Run control: a run is held (the window's commands are locked meanwhile); stop it;
  // let the next line run in a step-by-step run (started with that speed when none is).
  bool running() const { return driver_.running(); }
  void stopRun();
  void runNextLine();
  // "Пауза" and "Продолжить", one item whose caption says which it does now.
  void togglePause();
  bool waitingForNextLine() const { return driver_.waitingForNextLine(); }
  RunSpeed runSpeed() const { return lesson_.speed(); }
  void setRunSpeed(RunSpeed speed);
  // Runs what is left of the run under way at once: for callers that need its outcome now.
  void finishRunNow() { driver_.finishNow(); }

  // The drawing explains itself (main_window_view.cpp). A press on the field lights the
  // segment under it and marks the line that drew it, the latest drawing first and an earlier
  // one at each further press there; the tip says where the line ran.
  void explainSegmentAt(QPoint fieldPixel);
  // The editor's cursor line lights every segment it drew.
  void lightLineOfCursor();
  // Clears what explainSegmentAt and lightLineOfCursor lit.
  void clearExplanation();
  // The tip of the last press on the field; empty when it found no segment.
  const QString& explanationTip() const { return explanationTip_; }
  // "Исполнитель": the executor's state in words and the timeline of the last run.
  void openInspector();
  InspectorWindow* inspector() const { return inspector_; }
  // Shows the field, the arrow and the line about to run after position executed lines of
  // the last run; its line count is the end, the field as it stands.
  void showTimelinePosition(std::uint32_t position);
  // "Крупно": the field and the editor 1.5 or 2 times larger, and back to 1.
  void cycleLargeView();
  void setViewScale(qreal scale);
  qreal viewScale() const { return fieldSource_.zoom; }

  Lesson& lesson() { return lesson_; }
  const Lesson& lesson() const { return lesson_; }
  const field::World& world() const { return lesson_.world(); }
  const lang::LineList& normalizedLines() const { return runState_.lines; }
  Dialogs& dialogs() { return dialogs_; }

  // The other windows, shown by the menu; set once at start-up.
  std::function<void()> showSettings;  // the settings dialog's refresh and show
  std::function<void()> showAbout;
  std::function<void()> showHelp;
  // Told when a run begins (true) and ends (false): the other windows lock what they change.
  std::function<void(bool)> runningChanged;
  // The print dialog of "Печать…"; nullptr for the platform's own.
  PrintDialog* printDialog = nullptr;

  QLabel* codeLabel = nullptr;
  ProgramEditor* programEditor = nullptr;
  TitleLabel* titleLabel = nullptr;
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
  // A close during a run stops the run first and closes once it has unwound; changed program
  // text is offered for saving before the window goes.
  void closeEvent(QCloseEvent* event) override;

 private:
  using RunFinished = std::function<void(const interp::Run& run)>;
  // Holds run, locks the lesson's commands and lets the timer advance it; then is told
  // when it has finished (after the window is unlocked and the run's failure, if any, shown).
  void startRun(std::unique_ptr<interp::Run> run, RunDriver::Pace pace, RunFinished then = {});
  void runFinished(const interp::Run& run, const RunFinished& then);
  void setLocked(bool locked);
  // The run button and the pause item tell whether the run goes on or waits, and how to go on.
  void updateRunLook();
  void addPauseItem(QMenu* menu);
  // Shows the entry about to run on its editor line, in view; none clears it.
  void showRunningEntry(std::optional<std::uint16_t> entry);
  // A manual-mode replay the pupil stopped leaves part of the text undrawn: it is drawn whole
  // before the next command is recorded, so that text and drawing agree again.
  void finishStoppedReplay();
  void answerCheck(const interp::Run& run, std::uint16_t task);

  // An open menu, popup or dialog wants Esc for itself.
  bool escapeHasAnotherUse() const;
  void createControls();
  void createMenu();
  void addSpeedChoices(QMenu* menu);
  void applyLayout();
  void showMarker();
  void showTask(const files::TaskLook& look);
  void addViewMenu(QMenuBar* bar);
  // The inspector's text and the field's description, from the same facts.
  void refreshInspector();
  // The trace was kept or forgotten: the timeline follows.
  void traceChanged();
  // Back to the end of the timeline, the field as it stands.
  void leaveTimeline();
  // The field, the arrow and the editor as the run left them, after an earlier position.
  void showEndOfRun();
  std::uint32_t explainedPosition(const interp::Trace& trace) const;
  void placeBeside(QWidget& window) const;
  // A command outside a run changed the field: the last run no longer explains it.
  void forgetRun();

  // Declared after the controls: the editor text wraps programEditor and the world records
  // into it.
  Dialogs& dialogs_;
  EditorText text_;
  Lesson lesson_;
  LessonHost host_;               // the lesson as the interpreter's host, this its view
  field::World& world_;           // the lesson's
  ScaledFieldImage scaledField_;  // the field at fractional scale factors
  FieldSource fieldSource_;       // what the field's two layers show, and at which zoom
  QImage timelineImage_;          // the field at the timeline's position, when not at its end
  interp::RunState runState_;     // the normalized lines of the last run, never shown
  ProjectCommands projects_;
  files::TaskPanel tasks_;
  CloseGuard closeGuard_;
  QList<QKeySequence> menuShortcuts_;
  RunDriver driver_;
  // The pupil stopped the replay of a loaded manual-mode project part-way.
  bool replayStopped_ = false;
  // The window is closing: a run stopped for it answers nothing.
  bool closing_ = false;
  bool locked_ = false;
  QPointer<QWidget> focusBeforeRun_;
  // Every menu command but those safe during a run; locked while one is under way.
  QList<QAction*> lockedDuringRun_;
  QAction* stopAction_ = nullptr;
  QAction* pauseAction_ = nullptr;
  InspectorWindow* inspector_ = nullptr;
  QString explanationTip_;
  QString traceText_;  // the program text the kept trace's lines name
  // The drawings found under the last press on the field, and which one is shown.
  std::vector<interp::TracedSegment> pressedSegments_;
  std::size_t pressedIndex_ = 0;
};

}  // namespace app
