#pragma once
// The main window: the program editor, the field with its marker, the command buttons, the
// error line, the task panel and the main menu. It builds the widgets, forwards each action to
// the lesson, and shows the lesson's state as the lesson tells it; it decides nothing.
#include <QMainWindow>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/dialogs/dialogs.h"
#include "app/editor/editor_text.h"
#include "app/editor/program_editor.h"
#include "app/fieldview/field_view.h"
#include "app/fieldview/scaled_field_image.h"
#include "app/lesson/lesson.h"
#include "app/window/close_guard.h"
#include "app/window/export_commands.h"
#include "app/window/project_commands.h"
#include "app/window/timeline_display.h"
#include "app/window/timer_clock.h"
#include "app/window/title_label.h"
#include "app/window/window_controls.h"
#include "app/window/window_input_filter.h"
#include "check/new_task.h"
#include "files/task_library.h"

namespace app {

class Announcer;
class ErrorHelp;
class FieldView;
class InspectorWindow;
class MainMenu;
class MarkerOverlay;
class PrintDialog;
class ProjectorView;
class ClassCheckPort;

class MainWindow : public QMainWindow,
                   public LessonView,
                   public ProjectWindow,
                   private WindowControls {
  Q_OBJECT
 public:
  explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The lesson's commands, as the menu, the buttons and the keys give them; a refusal is shown
  // in its box (a held run's in none).
  void step() { tell(lesson_.press(Lesson::Button::kStep)); }
  void turn() { tell(lesson_.press(Lesson::Button::kTurn)); }
  void jump() { tell(lesson_.press(Lesson::Button::kJump)); }
  void runProgram() { tell(lesson_.run()); }
  void runNextLine() { tell(lesson_.nextLine()); }
  void togglePause() { lesson_.togglePause(); }
  void stopRun() { lesson_.stop(); }
  void undoLastCommand() { tell(lesson_.undo()); }
  void checkTask() { tell(lesson_.check()); }
  void loadTask(std::uint16_t number);
  void showNoTask();
  void setRunSpeed(RunSpeed speed);
  // The new-project reset with size.ini's settings.
  void resetProject();
  // The timeline's position, as the inspector's slider chooses it.
  void showTimelinePosition(std::uint32_t position) { tell(lesson_.goToPosition(position)); }
  // Runs what is left of the run under way at once: for callers that need its outcome now.
  void finishRunNow() { lesson_.finishRun(); }

  bool running() const { return lesson_.state().running(); }
  bool waitingForNextLine() const { return lesson_.state().phase == RunPhase::kWaiting; }
  RunSpeed runSpeed() const { return lesson_.state().speed; }
  // The program text has changed since the last save, load or new program.
  bool programChanged() const { return !lesson_.state().saved; }

  // LessonView.
  void fieldRedrawn() override { display_->fieldRedrawn(); }
  void executorMoved() override { display_->showMarker(); }
  void stateChanged(const LessonState& state, Changes changes) override;
  void answered(const Answer& answer) override;

  // ProjectWindow.
  field::ProgramText& programText() override { return text_; }
  void setTitle(const std::string& text) override { lesson_.setTitle(text); }
  std::string title() const override { return lesson_.state().title; }
  std::uint16_t cellSize() const override { return lesson_.world().cellSize(); }
  field::WorkingMode workingMode() const override { return lesson_.world().workingMode(); }
  bool loadProject(const std::vector<std::string>& lines) override;
  void programMatchesFile() override { closeGuard_.markUnchanged(); }

  // Menu commands of the window's own.
  void save();
  void saveAs();
  void load();
  // A project named on the command line (a double-click on a .zlt file); a failure is shown
  // in the error box.
  void openProject(const std::filesystem::path& path);
  void newProgram();
  void openSettings();
  void openAboutBox();
  void openHelpWindow();
  void savePicture() { exports_.savePicture(title()); }  // "Сохранить рисунок…"
  void printProject() { exports_.print(title(), pageHead(), printDialog); }  // "Печать…"
  void saveAsTask();         // "Сохранить как задачу…"
  void editTask();           // "Изменить задачу…"
  void handIn();             // "Сдать работу"
  void chooseClassFolder();  // "Папка класса…"
  void checkClass();         // "Проверить класс…" (class_check_command.cpp)

  // Runs f unless the lesson refuses it (a run is held), and shows any failure in the error
  // box: no exception crosses the event loop. For the window's commands that change the lesson
  // through something else than the lesson's own commands (the project files, the settings).
  void guarded(const std::function<void()>& f);
  // The same exception boundary for the commands that are safe during a run.
  void guardedAlways(const std::function<void()>& f);

  // The drawing explains itself and "Исполнитель" tells the executor's state and replays the
  // last run (TimelineDisplay).
  void explainSegmentAt(QPoint fieldPixel) { display_->explainSegmentAt(fieldPixel); }
  const QString& explanationTip() const { return display_->explanationTip(); }
  void openInspector() { display_->openInspector(*this); }
  InspectorWindow* inspector() const { return display_->inspector(); }
  // "Крупно": the field and the editor 1.5 or 2 times larger, and back to 1.
  void cycleLargeView();
  void setViewScale(qreal scale);
  qreal viewScale() const { return fieldSource_.zoom; }
  // "Для проектора": the field over the whole screen, and back.
  void toggleProjector();
  ProjectorView* projector() const { return projector_; }
  // "Что нарисовано": the drawing told to a screen reader as lines of runs.
  void tellDrawing();
  // The lesson's announcements reach a screen reader through it.
  Announcer& announcer() const { return *announcer_; }

  Lesson& lesson() { return lesson_; }
  const Lesson& lesson() const { return lesson_; }
  field::World& world() { return lesson_.world(); }
  const field::World& world() const { return lesson_.world(); }
  const lang::LineList& normalizedLines() const { return lesson_.lines(); }
  Dialogs& dialogs() { return dialogs_; }
  // The program editor, for the windows that answer its requests (the help at a construct).
  ProgramEditor& editor() const { return *programEditor; }

  // The other windows, shown by the menu; set once at start-up.
  std::function<void()> showSettings;  // the settings dialog's refresh and show
  std::function<void()> showAbout;
  std::function<void()> showHelp;
  // Told when a run begins (true) and ends (false): the other windows lock what they change.
  std::function<void(bool)> runningChanged;
  // The print dialog of "Печать…"; nullptr for the platform's own.
  PrintDialog* printDialog = nullptr;
  // The dialog and the browser of "Проверить класс…"; nullptr for the platform's own.
  ClassCheckPort* classCheckPort = nullptr;

 protected:
  // A close during a run stops the run first and closes once it has unwound; changed program
  // text is offered for saving before the window goes.
  void closeEvent(QCloseEvent* event) override;

 private:
  // Shows a refusal in its box; a held run's is shown by the locked controls alone.
  void tell(const Refused& refused);
  // The lock of a held run, the run button and the pause item (main_window_run.cpp).
  void showRun(const LessonState& state);
  void createControls();
  // What a task saved now takes from the field: the drawing, or the program in program mode.
  check::FieldWork fieldWork() const;
  // What heads the printed pages: the file, the task and the check (main_window_commands.cpp).
  PageHead pageHead() const;
  // Puts the client into a scroll area while a window of that size is larger than room, and
  // back into the window once it fits; returns the client.
  QWidget* scrollWhenLargerThan(QSize window, QSize room);

  Dialogs& dialogs_;
  EditorText text_;  // wraps programEditor, made first
  TimerClock clock_;
  Lesson lesson_;
  ScaledFieldImage scaledField_;  // the field at fractional scale factors
  FieldSource fieldSource_;       // what the field's two layers show, and at which zoom
  ProjectCommands projects_;
  ExportCommands exports_;
  files::TaskPanel tasks_;
  CloseGuard closeGuard_;
  ErrorHelp* errorHelp_ = nullptr;
  Announcer* announcer_ = nullptr;
  MainMenu* menu_ = nullptr;
  // The window is closing: a run stopped for it answers nothing.
  bool closing_ = false;
  // The controls show a held run; the focus they took goes back to where it was after it.
  bool runShown_ = false;
  QPointer<QWidget> focusBeforeRun_;
  std::unique_ptr<TimelineDisplay> display_;
  ProjectorView* projector_ = nullptr;  // made at its first use
  // Last, so that it stops watching before anything it reaches goes.
  std::unique_ptr<WindowInputFilter> inputFilter_;
};

}  // namespace app
