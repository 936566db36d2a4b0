#include "app/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "app/dialogs/dialogs.h"
#include "app/editor/error_help.h"
#include "app/editor/program_editor.h"
#include "app/fieldview/field_explanation.h"
#include "app/fieldview/field_view.h"
#include "app/window/large_view.h"
#include "app/window/main_menu.h"
#include "app/window/task_text.h"
#include "app/window/title_label.h"
#include "app/window/window_accessibility.h"
#include "check/new_task.h"
#include "field/new_project.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "files/window_settings.h"
#include "interp/run_command.h"
#include "windows/fonts.h"

namespace app {
namespace {

// The client area the controls were laid out in.
constexpr int kClientWidth = 1007;
constexpr int kClientHeight = 509;
// The task panel's left edge: the project title may grow up to it.
constexpr int kTaskPanelLeft = 760;
// The editor's width and the field's place: the large view grows these two.
constexpr int kEditorWidth = 225;
constexpr int kFieldLeft = 248;
constexpr int kFieldTop = 24;

QFont uiFont(int pixelHeight, bool bold = false) {
  return windows::closestFont(QStringLiteral("MS Sans Serif"), pixelHeight, {bold});
}

template <class W>
W* place(W* widget, QWidget* parent, int left, int top, int width, int height) {
  widget->setParent(parent);
  widget->setGeometry(left, top, width, height);
  return widget;
}

QLabel* label(QWidget* parent, const char* utf8, int left, int top, int width, int height,
              const QFont& font) {
  auto* l = place(new QLabel(QString::fromUtf8(utf8)), parent, left, top, width, height);
  l->setFont(font);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

QPushButton* button(QWidget* parent, const char* utf8, int left, int top, int width, int height) {
  return place(new QPushButton(QString::fromUtf8(utf8)), parent, left, top, width, height);
}

// Made in the window's own font, the editor sizes its margin and lays out its first line in a
// font the window shows anyway, rather than first in the application's default font.
ProgramEditor* editorInWindowFont(QMainWindow& window) {
  window.setFont(uiFont(11));
  return new ProgramEditor(&window);
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      programEditor(editorInWindowFont(*this)),
      dialogs_(dialogs),
      text_(*programEditor),
      lesson_(text_, clock_, *this),
      scaledField_(lesson_.world()),
      projects_(*this, dialogs, this),
      tasks_([this](const files::TaskLook& look) { showTask(look); }),
      closeGuard_(
          *programEditor->document(), dialogs, this, [this] { guardedAlways([this] { save(); }); },
          [this] { stopRun(); }) {
  lesson_.setSpeed(loadRunSpeed());
  fieldSource_.bitmap = &lesson_.world().canvas().image();
  fieldSource_.scaled = &scaledField_;
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Zolt"));
  // Sizeable, but no maximise box: the controls keep their places whatever the size.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);
  createControls();
  menu_ = new MainMenu(*this, *menuBar());
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  move(3, 108);
  qApp->installEventFilter(this);
  // The creation handler is the reset itself; a failure is shown and the window still comes up.
  resetProject();
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

const QString& MainWindow::explanationTip() const { return explanation_->tip(); }

void MainWindow::createControls() {
  auto* client = new QWidget;
  client->setMinimumSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  codeLabel = label(client, "Программный код:", 56, 8, 137, 16, uiFont(13, true));
  place(programEditor, client, 8, 24, kEditorWidth, 433);
  programEditor->setFont(uiFont(13));
  programEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
  programEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  programEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  titleLabel = new TitleLabel(client, QRect(448, 0, 120, 20), kTaskPanelLeft - 4 - 448);
  titleLabel->setFont(uiFont(16, true));
  titleLabel->setTitle(files::toQString(lesson_.state().title));
  fieldView = place(new FieldView(fieldSource_, client), client, kFieldLeft, kFieldTop,
                    field::kFieldWidth, field::kFieldHeight);
  markerOverlay = place(new MarkerOverlay(fieldSource_, client), client, kFieldLeft, kFieldTop,
                        field::kFieldWidth, field::kFieldHeight);
  turnButton = button(client, "поворот", 256, 440, 129, 25);
  stepButton = button(client, "шаг", 432, 440, 129, 25);
  jumpButton = button(client, "прыжок", 608, 440, 129, 25);
  runButton = button(client, "Выполнить", 248, 432, 497, 33);
  errorLine = place(new QLineEdit, client, 8, 480, 993, 24);
  errorLine->setFont(uiFont(13));
  errorLine->setReadOnly(true);
  errorLine->hide();
  taskTextLabel = label(client, "Текст задачи:", 832, 8, 106, 16, uiFont(13, true));
  taskText = place(new QPlainTextEdit, client, 760, 24, 233, 193);
  taskText->setFont(uiFont(16));
  taskText->setPlainText(files::toQString(files::TaskPanel::noTaskLook().text));
  setUpTaskText(*taskText);
  pictureFrame = place(new QFrame, client, 760, 232, check::kPictureWidth, check::kPictureHeight);
  pictureFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  taskPicture = place(new QLabel, client, 760, 232, check::kPictureWidth, check::kPictureHeight);
  taskPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  taskPicture->hide();
  noPictureLabel = label(client, "Нет картинки", 824, 336, 121, 24, uiFont(19));

  const std::pair<QWidget*, const char*> names[] = {
      {codeLabel, "codeLabel"},          {programEditor, "programEditor"},
      {titleLabel, "titleLabel"},        {fieldView, "fieldView"},
      {markerOverlay, "markerOverlay"},  {turnButton, "turnButton"},
      {stepButton, "stepButton"},        {jumpButton, "jumpButton"},
      {runButton, "runButton"},          {errorLine, "errorLine"},
      {taskTextLabel, "taskTextLabel"},  {taskText, "taskText"},
      {pictureFrame, "pictureFrame"},    {taskPicture, "taskPicture"},
      {noPictureLabel, "noPictureLabel"}};
  for (const auto& [widget, name] : names) widget->setObjectName(QString::fromLatin1(name));

  QWidget::setTabOrder(stepButton, turnButton);
  QWidget::setTabOrder(turnButton, jumpButton);
  QWidget::setTabOrder(jumpButton, runButton);
  QWidget::setTabOrder(runButton, errorLine);
  QWidget::setTabOrder(errorLine, programEditor);
  QWidget::setTabOrder(programEditor, taskText);

  explanation_ = std::make_unique<FieldExplanation>(*fieldView, *markerOverlay, *programEditor);
  describeControls(*this);
  // The error line leads to what its message means: a button beside the text, a double click,
  // Enter or Shift+F1 there.
  errorHelp_ = &installErrorHelp(*errorLine, *programEditor);
  connect(programEditor->document(), &QTextDocument::modificationChanged, this,
          [this](bool modified) { lesson_.setSaved(!modified); });
  // The field and the editor explain each other while the text is the one the run read.
  connect(fieldView, &FieldView::pressed, this,
          [this](QPoint at) { guardedAlways([this, at] { explainSegmentAt(at); }); });
  connect(programEditor, &QPlainTextEdit::cursorPositionChanged, this,
          [this] { lightLineOfCursor(); });
  connect(programEditor->document(), &QTextDocument::contentsChange, this,
          [this](int, int removed, int added) {
            if (removed != 0 || added != 0) lesson_.textEdited();
          });
  connect(stepButton, &QPushButton::clicked, this, [this] { step(); });
  connect(turnButton, &QPushButton::clicked, this, [this] { turn(); });
  connect(jumpButton, &QPushButton::clicked, this, [this] { jump(); });
  // The run button is the stop button while a run is under way.
  connect(runButton, &QPushButton::clicked, this, [this] {
    if (running()) {
      stopRun();
    } else {
      runProgram();
    }
  });
}

void MainWindow::tell(const Refused& refused) {
  if (!refused) return;
  switch (refused->reason) {
    case Refusal::Reason::kRunHeld:
    case Refusal::Reason::kNothingShown: return;
    case Refusal::Reason::kNoTask:
    case Refusal::Reason::kNoReference:
      dialogs_.showInformation(this, QStringLiteral("Проверка"), refused->text);
      return;
    case Refusal::Reason::kFailed: dialogs_.showError(this, refused->text); return;
  }
}

void MainWindow::stateChanged(const LessonState& state, Changes changes) {
  if ((changes & kTitleChanged) != 0U) titleLabel->setTitle(files::toQString(state.title));
  if ((changes & kErrorChanged) != 0U) {
    const QString message = files::toQString(state.error.text);
    errorLine->setText(message);
    errorHelp_->setMessage(state.error.kind, message);
    programEditor->markFaultEntry(state.error.entry);
  }
  if ((changes & kRunChanged) != 0U) showRun(state);
  if ((changes & kRunningEntryChanged) != 0U) {
    if (state.running()) refreshInspector();
    showRunningEntry(state.runningEntry);
  }
  if ((changes & kProjectReset) != 0U) {
    clearExplanation();
    applyLayout();
  }
  if ((changes & kTraceChanged) != 0U) {
    clearExplanation();
    showTrace();
  }
  if ((changes & kPositionChanged) != 0U) showPosition();
}

void MainWindow::answered(const Answer& answer) {
  if (closing_) return;
  if (answer.kind == Answer::Kind::kFault) {
    dialogs_.showError(this, answer.text);
    return;
  }
  if (answer.judged) {
    const field::World& world = lesson_.world();
    auto inPixels = [&world](const std::vector<field::UnitSegment>& segments) {
      std::vector<QLine> lines;
      lines.reserve(segments.size());
      for (const field::UnitSegment& s : segments) {
        lines.emplace_back(world.pixelPoint({s.x1, s.y1}), world.pixelPoint({s.x2, s.y2}));
      }
      return lines;
    };
    markerOverlay->showCheckMarks({inPixels(answer.missing), inPixels(answer.extra)});
  }
  dialogs_.showInformation(this, QStringLiteral("Проверка"), answer.text);
}

void MainWindow::guarded(const std::function<void()>& f) {
  if (lesson_.admit()) return;
  guardedAlways(f);
}

void MainWindow::guardedAlways(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    dialogs_.showError(this, files::toQString(files::errorBoxText(files::failureMessage(e))));
  }
}

bool MainWindow::escapeHasAnotherUse() const {
  if (QApplication::activePopupWidget() != nullptr) return true;
  const QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr && modal != this;
}

void MainWindow::resetProject() {
  tell(lesson_.reset([this] {
    closeGuard_.markUnchanged();
    return files::readSettingsNamingFile();
  }));
}

bool MainWindow::loadProject(const std::vector<std::string>& lines) {
  const Refused refused = lesson_.load([] { return files::readSettingsNamingFile(); }, lines);
  tell(refused);
  return !refused;
}

void MainWindow::fieldRedrawn() {
  // The marker, painted over the bitmap on the screen only, is gone until the next command
  // paints it again.
  lesson_.world().canvas().takeDirty();
  markerOverlay->show(std::nullopt, markerOverlay->rect());
}

void MainWindow::applyLayout() {
  if (lesson_.world().workingMode() == field::WorkingMode::kManual) {
    runButton->hide();
    programEditor->setReadOnly(true);
    errorLine->show();
    stepButton->show();
    turnButton->show();
    jumpButton->show();
  } else if (lesson_.world().workingMode() == field::WorkingMode::kProgram) {
    stepButton->hide();
    turnButton->hide();
    jumpButton->hide();
    runButton->show();
    errorLine->show();
    programEditor->setReadOnly(false);
    programEditor->show();
  }
}

void MainWindow::showMarker() {
  field::World& world = lesson_.world();
  const QPoint p = world.penPos();
  markerOverlay->show(field::markerPolygon(world.cellSize(), p.x(), p.y(), world.heading()),
                      world.canvas().takeDirty());
  // During a run at full speed the words wait for its end; the paced lines tell them.
  if (!running()) refreshInspector();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The error line leads back to the line its message names.
  if (watched == errorLine && event->type() == QEvent::MouseButtonRelease) {
    programEditor->goToFault();
  }
  // The field's and the editor's highlights go at a click or key anywhere else.
  if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) &&
      watched->isWidgetType() && watched != fieldView && watched != programEditor &&
      watched != programEditor->viewport() && !markerOverlay->highlights().empty()) {
    clearExplanation();
  }
  // The menu's shortcuts win over an editor's own use of the key (Ctrl+A selects all there).
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    // Esc belongs first to an open menu, popup or dialog: it closes that, and stops a run only
    // when nothing else takes it.
    if (key->key() == Qt::Key_Escape && escapeHasAnotherUse()) {
      event->accept();
      return true;
    }
    if (menu_->shortcuts().contains(pressed)) {
      event->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::cycleLargeView() {
  const qreal now = viewScale();
  setViewScale(now < 1.25 ? 1.5 : now < 1.75 ? 2.0 : 1.0);
}

void MainWindow::setViewScale(qreal scale) {
  QWidget* client = centralWidget();
  const QSize clientSize = scaleClientArea(*client, scale,
                                           {programEditor,
                                            {fieldView, markerOverlay},
                                            errorLine,
                                            kEditorWidth,
                                            kFieldLeft,
                                            kFieldTop,
                                            kTaskPanelLeft,
                                            QSize(kClientWidth, kClientHeight)});
  fieldSource_.zoom = scale;
  client->setMinimumSize(clientSize);
  // The window's own minimum follows the client's at once, so that it may shrink back.
  layout()->activate();
  resize(clientSize.width(), clientSize.height() + menuBar()->sizeHint().height());
  fieldView->update();
  markerOverlay->update();
  if (QAction* item = findChild<QAction*>(QStringLiteral("largeViewAction"))) {
    item->setCheckable(true);
    item->setChecked(scale != 1);
  }
}

}  // namespace app
