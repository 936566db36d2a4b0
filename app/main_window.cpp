#include "app/main_window.h"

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

#include "app/dialogs.h"
#include "app/error_help.h"
#include "app/field_accessibility.h"
#include "app/field_view.h"
#include "app/program_editor.h"
#include "app/task_text.h"
#include "app/title_label.h"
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
// What the large view keeps of each control: where the layout put it, and its font's size.
constexpr char kBaseGeometry[] = "zoltBaseGeometry";
constexpr char kBaseFontSize[] = "zoltBaseFontSize";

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
      lesson_(text_),
      host_(lesson_, text_, *this),
      world_(lesson_.world()),
      scaledField_(world_),
      projects_(*this, dialogs, this),
      tasks_([this](const files::TaskLook& look) { showTask(look); }),
      closeGuard_(
          *programEditor->document(), dialogs, this, [this] { guardedAlways([this] { save(); }); },
          [this] { stopRun(); }),
      driver_([this](std::optional<std::uint16_t> entry) { showRunningEntry(entry); }) {
  lesson_.setSpeed(loadRunSpeed());
  driver_.setSpeed(lesson_.speed());
  lesson_.titleChanged = [this](const std::string& title) {
    titleLabel->setTitle(files::toQString(title));
  };
  fieldSource_.bitmap = &world_.canvas().image();
  fieldSource_.scaled = &scaledField_;
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Zolt"));
  // Sizeable, but no maximise box: the controls keep their places whatever the size.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint);
  createControls();
  createMenu();
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
  move(3, 108);
  qApp->installEventFilter(this);
  // The creation handler is the reset itself; a failure is shown and the window still comes up.
  guarded([this] { MainWindow::resetProject(); });
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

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
  titleLabel->setTitle(files::toQString(lesson_.title()));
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

  describeControls(*this);
  // The error line leads to what its message means: a button beside the text, a double click,
  // Enter or Shift+F1 there.
  installErrorHelp(*errorLine, *programEditor);
  connect(programEditor->document(), &QTextDocument::modificationChanged, this,
          [this](bool modified) { lesson_.setSaved(!modified); });
  // The field and the editor explain each other while the text is the one the run read.
  connect(fieldView, &FieldView::pressed, this,
          [this](QPoint at) { guardedAlways([this, at] { explainSegmentAt(at); }); });
  connect(programEditor, &QPlainTextEdit::cursorPositionChanged, this,
          [this] { lightLineOfCursor(); });
  connect(programEditor->document(), &QTextDocument::contentsChange, this, [this] {
    if (running() || !lesson_.trace() || programEditor->toPlainText() == traceText_) return;
    forgetRun();
  });

  connect(stepButton, &QPushButton::clicked, this, [this] { guarded([this] { step(); }); });
  connect(turnButton, &QPushButton::clicked, this, [this] { guarded([this] { turn(); }); });
  connect(jumpButton, &QPushButton::clicked, this, [this] { guarded([this] { jump(); }); });
  // The run button is the stop button while a run is under way.
  connect(runButton, &QPushButton::clicked, this, [this] {
    if (running()) {
      stopRun();
    } else {
      guarded([this] { runProgram(); });
    }
  });
  // The program quitting (the desktop logging out) ends a run under way, answering nothing.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    closing_ = true;
    stopRun();
  });
}

void MainWindow::guarded(const std::function<void()>& f) {
  if (running()) return;
  // Every command starts from the end of the last run, not from a timeline's earlier position.
  guardedAlways([this] { leaveTimeline(); });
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
  // The start program is in the editor before the settings are read, and stays there when
  // they fail: it is new either way.
  interp::resetProject(host_, runState_, [this] {
    closeGuard_.markUnchanged();
    return files::readSettingsNamingFile();
  });
  lesson_.forgetLastOutcome();
  replayStopped_ = false;
  clearExplanation();
  traceChanged();
  applyLayout();
  showMarker();
}

void MainWindow::applyLayout() {
  if (world_.workingMode() == field::WorkingMode::kManual) {
    runButton->hide();
    programEditor->setReadOnly(true);
    errorLine->show();
    stepButton->show();
    turnButton->show();
    jumpButton->show();
  } else if (world_.workingMode() == field::WorkingMode::kProgram) {
    stepButton->hide();
    turnButton->hide();
    jumpButton->hide();
    runButton->show();
    errorLine->show();
    programEditor->setReadOnly(false);
    programEditor->show();
  }
}

void MainWindow::showMarkerAt(std::uint16_t cellSize, std::int32_t x, std::int32_t y) {
  markerOverlay->show(field::markerPolygon(cellSize, x, y, world_.heading()),
                      world_.canvas().takeDirty());
  // During a run at full speed the words wait for its end; the paced lines tell them.
  if (!running()) refreshInspector();
}

void MainWindow::showMarker() {
  const QPoint p = world_.penPos();
  showMarkerAt(world_.cellSize(), p.x(), p.y());
}

// The buttons' commands; a program's go to the lesson's host directly. The field then no
// longer is what the last run drew.
void MainWindow::step() {
  finishStoppedReplay();
  forgetRun();
  host_.step();
}

void MainWindow::turn() {
  finishStoppedReplay();
  forgetRun();
  host_.turn();
}

void MainWindow::jump() {
  finishStoppedReplay();
  forgetRun();
  host_.jump();
}

void MainWindow::forgetRun() {
  clearExplanation();
  if (!lesson_.trace()) return;
  lesson_.forgetTrace();
  traceChanged();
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
    if (menuShortcuts_.contains(pressed)) {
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

// Only the editor and the field grow; what stands right of them or below the field moves
// aside by as much, so nothing overlaps, and at 1 everything is back where it was laid out.
void MainWindow::setViewScale(qreal scale) {
  QWidget* client = centralWidget();
  const int dxEditor = qRound(kEditorWidth * (scale - 1));
  const int dxField = qRound(field::kFieldWidth * (scale - 1));
  const int dy = qRound(field::kFieldHeight * (scale - 1));
  for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->property(kBaseGeometry).isValid()) {
      w->setProperty(kBaseGeometry, w->geometry());
      w->setProperty(kBaseFontSize, w->font().pixelSize());
    }
    const QRect base = w->property(kBaseGeometry).toRect();
    QRect g = base;
    bool bigger = false;
    if (w == programEditor) {
      g.setSize(QSize(qRound(base.width() * scale), base.height() + dy));
      bigger = true;
    } else if (w == fieldView || w == markerOverlay) {
      g = QRect(base.x() + dxEditor, base.y(), qRound(base.width() * scale),
                qRound(base.height() * scale));
    } else if (w == errorLine) {
      g = QRect(base.x(), base.y() + dy, base.width() + dxEditor + dxField, base.height());
    } else if (base.x() >= kTaskPanelLeft) {
      g = QRect(base.topLeft() + QPoint(dxEditor + dxField, 0), w->size());
    } else if (base.x() >= kFieldLeft) {  // the title above the field, the buttons below it
      const bool below = base.y() >= kFieldTop + field::kFieldHeight;
      g = QRect(base.topLeft() + QPoint(dxEditor + dxField / 2, below ? dy : 0), w->size());
    }
    w->setGeometry(g);
    const int fontSize = w->property(kBaseFontSize).toInt();
    if (bigger && fontSize > 0) {
      QFont f = w->font();
      f.setPixelSize(qRound(fontSize * scale));
      w->setFont(f);
    }
  }
  fieldSource_.zoom = scale;
  const QSize clientSize(kClientWidth + dxEditor + dxField, kClientHeight + dy);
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
