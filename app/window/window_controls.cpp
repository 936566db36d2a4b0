/*
 * Creates the main window's controls at fixed pixel places on a client widget, then switches their
 * visibility, text and size. build has to run first, because it fills the member pointers that the
 * other non-static methods use. Some controls share one place: the run button covers the three
 * command buttons, the marker overlay lies on the field and the task picture on its frame, so
 * showMode and showTask choose what is seen by hiding and showing. The same layout constants feed
 * scaleTo and clientSizeAt, which pass them to the large view's functions.
 */
#include "app/window/window_controls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

#include "app/editor/program_editor.h"
#include "app/fieldview/field_view.h"
#include "app/window/large_view.h"
#include "app/window/task_text.h"
#include "app/window/title_label.h"
#include "check/new_task.h"
#include "files/qt_text.h"
#include "windows/fonts.h"

namespace app {
namespace {

// The client area the controls were laid out in.
constexpr int kClientWidth = 1007;
// The lowest control, the error line, ends at 480 + 24 = 504, inside these 509 pixels.
constexpr int kClientHeight = 509;
// The task panel's left edge: the project title may grow up to it.
constexpr int kTaskPanelLeft = 760;
// The editor's width and the field's place: the large view grows these two.
constexpr int kEditorWidth = 225;
// The editor ends at 8 + 225 = 233, which leaves 15 pixels before the field.
constexpr int kFieldLeft = 248;
constexpr int kFieldTop = 24;

template <class W>
W* place(W* widget, QWidget* parent, int left, int top, int width, int height) {
  // The parent owns the widget from here on and deletes it. A child given to a parent already on
  // screen stays hidden until its own show(); otherwise it appears together with the parent.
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

}  // namespace

QFont WindowControls::font(int pixelHeight, bool bold) {
  return windows::closestFont(QStringLiteral("MS Sans Serif"), pixelHeight, {bold});
}

QSize WindowControls::clientSize() { return {kClientWidth, kClientHeight}; }

// Needs no controls, so a scale can be tried before any widget is moved.
QSize WindowControls::clientSizeAt(qreal scale) {
  return scaledClientSize(scale, kEditorWidth, clientSize());
}

void WindowControls::build(QWidget& client, ProgramEditor& editor, FieldSource& field,
                           const QString& title) {
  QWidget* c = &client;
  codeLabel = label(c, "Программный код:", 56, 8, 137, 16, font(13, true));
  programEditor = place(&editor, c, 8, 24, kEditorWidth, 433);
  programEditor->setFont(font(13));
  programEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
  programEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  programEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The width may reach 760 - 4 - 448 = 308, so the title stops 4 pixels short of the task panel.
  titleLabel = new TitleLabel(c, QRect(448, 0, 120, 20), kTaskPanelLeft - 4 - 448);
  titleLabel->setFont(font(16, true));
  // This also captions the window that holds the label, so client must already sit inside that
  // window or the caption goes elsewhere.
  titleLabel->setTitle(title);
  fieldView = place(new FieldView(field, c), c, kFieldLeft, kFieldTop, field::kFieldWidth,
                    field::kFieldHeight);
  // Made after the field view on the same rectangle, so it is stacked above it.
  markerOverlay = place(new MarkerOverlay(field, c), c, kFieldLeft, kFieldTop, field::kFieldWidth,
                        field::kFieldHeight);
  turnButton = button(c, "поворот", 256, 440, 129, 25);
  stepButton = button(c, "шаг", 432, 440, 129, 25);
  jumpButton = button(c, "прыжок", 608, 440, 129, 25);
  // Spans x 248 to 745 and y 432 to 465, over all three command buttons, until showMode hides one
  // set or the other.
  runButton = button(c, "Выполнить", 248, 432, 497, 33);
  errorLine = place(new QLineEdit, c, 8, 480, 993, 24);
  errorLine->setFont(font(13));
  errorLine->setReadOnly(true);
  // An explicit hide keeps the line out of sight when client is shown; showMode brings it back in
  // either mode.
  errorLine->hide();
  taskTextLabel = label(c, "Текст задачи:", 832, 8, 106, 16, font(13, true));
  taskText = place(new QPlainTextEdit, c, 760, 24, 233, 193);
  taskText->setFont(font(16));
  taskText->setPlainText(files::toQString(files::TaskPanel::noTaskLook().text));
  setUpTaskText(*taskText);
  pictureFrame = place(new QFrame, c, 760, 232, check::kPictureWidth, check::kPictureHeight);
  pictureFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  taskPicture = place(new QLabel, c, 760, 232, check::kPictureWidth, check::kPictureHeight);
  taskPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  taskPicture->hide();
  noPictureLabel = label(c, "Нет картинки", 824, 336, 121, 24, font(19));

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

  // Each call puts its second widget right after its first, so the calls must follow the chain.
  // Tab skips hidden controls, which lets one chain serve both modes.
  QWidget::setTabOrder(stepButton, turnButton);
  QWidget::setTabOrder(turnButton, jumpButton);
  QWidget::setTabOrder(jumpButton, runButton);
  QWidget::setTabOrder(runButton, errorLine);
  QWidget::setTabOrder(errorLine, programEditor);
  QWidget::setTabOrder(programEditor, taskText);
}

void WindowControls::showMode(field::WorkingMode mode) {
  if (mode == field::WorkingMode::kManual) {
    runButton->hide();
    // Read-only stops typing, while code can still write commands into the text.
    programEditor->setReadOnly(true);
    errorLine->show();
    stepButton->show();
    turnButton->show();
    jumpButton->show();
  } else if (mode == field::WorkingMode::kProgram) {
    stepButton->hide();
    turnButton->hide();
    jumpButton->hide();
    runButton->show();
    errorLine->show();
    programEditor->setReadOnly(false);
    programEditor->show();
  }
}

// waiting counts only while held is true. The run button is not disabled with the others, so it
// can still be pressed during a run.
void WindowControls::showHeldRun(bool held, bool waiting) {
  for (QPushButton* b : {stepButton, turnButton, jumpButton}) b->setEnabled(!held);
  runButton->setText(!held ? QStringLiteral("Выполнить")
                     : waiting ? QStringLiteral("Пауза: F8 — следующая строка, F6 — продолжить")
                               : QStringLiteral("Стоп"));
}

void WindowControls::showTask(const files::TaskLook& look) {
  taskText->setPlainText(files::toQString(look.text));
  if (look.picture) {
    taskPicture->setPixmap(QPixmap::fromImage(*look.picture));
    taskPicture->show();
    noPictureLabel->hide();
  } else {
    // Lets go of the previous task's pixmap as well as hiding it.
    taskPicture->clear();
    taskPicture->hide();
    noPictureLabel->show();
  }
}

// Takes kEditorWidth and clientSize() as clientSizeAt does; change both together, or the predicted
// size and the real layout part.
QSize WindowControls::scaleTo(QWidget& client, qreal scale) const {
  return scaleClientArea(client, scale,
                         {programEditor,
                          {fieldView, markerOverlay},
                          errorLine,
                          kEditorWidth,
                          kFieldLeft,
                          kFieldTop,
                          kTaskPanelLeft,
                          clientSize()});
}

}  // namespace app
