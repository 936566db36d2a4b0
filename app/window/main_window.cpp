#include "app/window/main_window.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>

#include "app/dialogs/dialogs.h"
#include "app/editor/error_help.h"
#include "app/editor/focus_frame.h"
#include "app/editor/program_editor.h"
#include "app/fieldview/field_view.h"
#include "app/window/announcer.h"
#include "app/window/main_menu.h"
#include "app/window/projector_view.h"
#include "app/window/window_accessibility.h"
#include "app/window/window_placement.h"
#include "check/drawing_words.h"
#include "field/new_project.h"
#include "files/io_error.h"
#include "files/qt_text.h"
#include "files/window_settings.h"
#include "interp/run_command.h"

namespace app {
namespace {

// Made in the window's own font, the editor sizes its margin and lays out its first line in a
// font the window shows anyway, rather than first in the application's default font.
ProgramEditor* editorInWindowFont(QMainWindow& window) {
  window.setFont(WindowControls::font(11));
  return new ProgramEditor(&window);
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      WindowControls{.programEditor = editorInWindowFont(*this)},
      dialogs_(dialogs),
      text_(*programEditor),
      lesson_(text_, clock_, *this),
      scaledField_(lesson_.world()),
      projects_(*this, dialogs, this),
      exports_(*this, dialogs, lesson_.world(), text_),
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
  setViewScale(1);
  inputFilter_ = std::make_unique<WindowInputFilter>(WindowInputFilter::Watched{
      .window = this,
      .errorLine = errorLine,
      .editor = programEditor,
      .fieldView = fieldView,
      .marker = markerOverlay,
      .display = display_.get(),
      .menuShortcuts = &menu_->shortcuts(),
  });
  // The creation handler is the reset itself; a failure is shown and the window still comes up.
  resetProject();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls() {
  auto* client = new QWidget;
  client->setMinimumSize(clientSize());
  setCentralWidget(client);
  build(*client, *programEditor, fieldSource_, files::toQString(lesson_.state().title));

  display_ = std::make_unique<TimelineDisplay>(
      lesson_, fieldSource_, scaledField_, *fieldView, *markerOverlay, *programEditor,
      TimelineDisplay::InspectorRequests{
          .positionChosen =
              [this](std::uint32_t position) {
                guardedAlways([&] { showTimelinePosition(position); });
              },
          .closed = [this] { lesson_.admit(); },
      });
  describeControls(*this, lesson_.world());
  drawsOwnFocusFrame(*markerOverlay);  // inside the field's black frame, on its white margin
  announcer_ = new Announcer(client);
  lesson_.setAnnouncer([this](const QString& words) { announcer_->say(words); });
  // The error line leads to what its message means: a button beside the text, a double click,
  // Enter or Shift+F1 there.
  errorHelp_ = &installErrorHelp(*errorLine, *programEditor);
  connect(programEditor->document(), &QTextDocument::modificationChanged, this,
          [this](bool modified) { lesson_.setSaved(!modified); });
  // The field and the editor explain each other while the text is the one the run read.
  connect(fieldView, &FieldView::pressed, this,
          [this](QPoint at) { guardedAlways([this, at] { explainSegmentAt(at); }); });
  connect(programEditor, &QPlainTextEdit::cursorPositionChanged, this,
          [this] { display_->lightLineOfCursor(); });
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
    if (state.running()) display_->refreshInspector();
    display_->showRunningEntry(state.runningEntry);
  }
  if ((changes & kProjectReset) != 0U) {
    display_->clearExplanation();
    showMode(lesson_.world().workingMode());
  }
  if ((changes & kTraceChanged) != 0U) {
    display_->clearExplanation();
    display_->showTrace();
  }
  if ((changes & kPositionChanged) != 0U) display_->showPosition();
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

void MainWindow::resetProject() {
  projects_.forgetFileName();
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

void MainWindow::tellDrawing() {
  announcer_->say(files::toQString(check::drawingWords(lesson_.world().drawing())));
}

void MainWindow::cycleLargeView() {
  const qreal now = viewScale();
  const qreal next = now < 1.25 ? 1.5 : now < 1.75 ? 2.0 : 1.0;
  setViewScale(next);
  // On a screen that stops the scale short, the press after the largest that fits goes to 1.
  if (next != 1 && viewScale() <= now) setViewScale(1);
}

void MainWindow::setViewScale(qreal wanted) {
  const QRect area = availableArea(*this);
  const QSize frame = frameExtent(*this);
  const int menuHeight = menuBar()->sizeHint().height();
  const auto windowAt = [&](qreal scale) {
    return clientSizeAt(scale) + QSize(0, menuHeight) + frame;
  };
  const qreal scale = largestFittingScale(wanted, windowAt, area.size());
  QWidget* client = scrollWhenLargerThan(windowAt(scale), area.size());
  const QSize scaled = scaleTo(*client, scale);
  fieldSource_.zoom = scale;
  client->setMinimumSize(scaled);
  client->resize(scaled);
  // The window's own minimum follows the client's at once, so that it may shrink back.
  layout()->activate();
  const QSize room = area.size() - frame - QSize(0, menuHeight);
  resize(std::min(scaled.width(), room.width()),
         std::min(scaled.height(), room.height()) + menuHeight);
  if (auto* scrolled = qobject_cast<QScrollArea*>(centralWidget())) {
    // The field, the run button and the start of the error line, where the pupil works.
    const QRect errorStart(errorLine->geometry().topLeft(), QSize(200, errorLine->height()));
    scrollIntoView(*scrolled, fieldView->geometry() | runButton->geometry() | errorStart);
  }
  placeInside(*this, isVisible() ? frameGeometry().topLeft() : QPoint(3, 108), area);
  fieldView->update();
  markerOverlay->update();
  if (QAction* item = findChild<QAction*>(QStringLiteral("largeViewAction"))) {
    item->setCheckable(true);
    item->setChecked(scale != 1);
  }
}

void MainWindow::toggleProjector() {
  if (projector_ == nullptr) {
    projector_ = new ProjectorView(fieldSource_, lesson_.world(), *markerOverlay, this);
  }
  if (projector_->isVisible()) {
    projector_->close();
    return;
  }
  projector_->showOver(*this);
}

// The client stands in the window itself while the window fits, so that the layout is the
// one pupils know to the pixel; only a screen too small for it makes it scroll.
QWidget* MainWindow::scrollWhenLargerThan(QSize window, QSize room) {
  const bool tooLarge = window.width() > room.width() || window.height() > room.height();
  auto* scrolled = qobject_cast<QScrollArea*>(centralWidget());
  if (tooLarge && scrolled == nullptr) {
    QWidget* client = takeCentralWidget();
    scrolled = new QScrollArea;
    scrolled->setObjectName(QStringLiteral("clientScroll"));
    scrolled->setFrameShape(QFrame::NoFrame);
    scrolled->setFocusPolicy(Qt::NoFocus);
    scrolled->setWidget(client);
    setCentralWidget(scrolled);
    return client;
  }
  if (!tooLarge && scrolled != nullptr) {
    QWidget* client = scrolled->takeWidget();
    setCentralWidget(client);  // deletes the scroll area
    client->show();
    return client;
  }
  return scrolled != nullptr ? scrolled->widget() : centralWidget();
}

}  // namespace app
