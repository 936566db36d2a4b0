/*
 * Turns a message number into an explanation, shown in a window or as a rich-text tip.
 * ErrorHelp::setMessage takes in each new message: it stores the number, shows or hides the "?"
 * action, hands the editor its tip and refreshes an open window. The action, a double click and
 * the keys lead to ErrorHelp::explain, which pairs the stored number with whatever text the error
 * line then holds, so the two have to change together. Lookups go through explanationOf, where
 * null means there is nothing to explain.
 */
#include "app/editor/error_help.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "app/editor/program_editor.h"
#include "files/qt_text.h"
#include "lang/message_explanations.h"
#include "windows/fonts.h"

namespace app {
namespace {

// Shared by the window's boxes and the tip's table cells, so both show wrong and right in the same
// colours.
const QColor kWrongBackground(255, 228, 228);
// Where the window first opens in its parent, the main window: right of the program editor.
constexpr int kBesideEditorX = 250;
constexpr int kBesideEditorY = 40;
const QColor kRightBackground(226, 245, 226);

QFont windowFont(int pixelHeight, bool bold = false) {
  return windows::closestFont(QStringLiteral("MS Sans Serif"), pixelHeight, {bold});
}

// Folds "no number" and "a number without an explanation" into one null, so callers test only the
// pointer.
const lang::MessageExplanation* explanationOf(std::optional<std::uint16_t> kind) {
  return kind ? lang::messageExplanation(*kind) : nullptr;
}

QPlainTextEdit* exampleBox(const QColor& background, const QString& accessibleName) {
  auto* box = new QPlainTextEdit;
  box->setReadOnly(true);
  // Read line by line by the keyboard, and so by a screen reader.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A long program line scrolls sideways instead of looking like two lines.
  box->setLineWrapMode(QPlainTextEdit::NoWrap);
  box->setFont(windowFont(13));
  box->setTabChangesFocus(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, background);
  box->setPalette(palette);
  box->setMinimumSize(250, 150);
  box->setAccessibleName(accessibleName);
  return box;
}

QLabel* wrappedLabel(const QFont& font) {
  auto* label = new QLabel;
  label->setFont(font);
  label->setWordWrap(true);
  // The default format guesses, and a text that looks like markup would be rendered instead of
  // shown as written.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return label;
}

// A "?" in a round mark, in the colours of the window's text.
QIcon questionIcon(const QPalette& palette) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 90, 200));
  painter.drawEllipse(QRectF(2, 2, 28, 28));
  QFont font = painter.font();
  font.setPixelSize(22);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(palette.color(QPalette::Base));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("?"));
  return QIcon(pixmap);
}

// Modifiers are compared exactly, so Ctrl+Shift+F1 is not taken for the help key.
bool isExplainKey(const QKeyEvent* key) {
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const bool help = key->key() == Qt::Key_F1 && key->modifiers() == Qt::ShiftModifier;
  return (enter && key->modifiers() == Qt::NoModifier) || help;
}

}  // namespace

ErrorExplanationWindow::ErrorExplanationWindow(QWidget* parent)
    : QDialog(parent),
      message_(wrappedLabel(windowFont(13, true))),
      meaning_(wrappedLabel(windowFont(13))),
      wrong_(exampleBox(kWrongBackground, QStringLiteral("Так будет ошибка"))),
      right_(exampleBox(kRightBackground, QStringLiteral("Так правильно"))) {
  setObjectName(QStringLiteral("errorExplanationWindow"));
  setModal(false);
  setFont(windowFont(13));
  message_->setObjectName(QStringLiteral("explainedMessage"));
  meaning_->setObjectName(QStringLiteral("explanationMeaning"));
  wrong_->setObjectName(QStringLiteral("wrongExample"));
  right_->setObjectName(QStringLiteral("rightExample"));

  auto* examples = new QGridLayout;
  examples->addWidget(new QLabel(QStringLiteral("Так будет ошибка:")), 0, 0);
  examples->addWidget(new QLabel(QStringLiteral("Так правильно:")), 0, 1);
  examples->addWidget(wrong_, 1, 0);
  examples->addWidget(right_, 1, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
  // Close has the reject role. Rejecting only hides the dialog, so ErrorHelp can keep its pointer
  // and show the same window again.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(message_);
  layout->addWidget(meaning_);
  // The grid belongs to no widget until here; joining the dialog's layout makes its boxes and
  // captions children of the dialog, which deletes them.
  layout->addLayout(examples);
  layout->addWidget(buttons);
  resize(560, 330);
}

bool ErrorExplanationWindow::explain(std::optional<std::uint16_t> kind, const QString& errorLine) {
  const lang::MessageExplanation* e = explanationOf(kind);
  if (e == nullptr) return false;
  // A found explanation means kind holds a number, so it can be dereferenced.
  setWindowTitle(QStringLiteral("Что значит ошибка %1").arg(*kind));
  message_->setText(errorLine);
  meaning_->setText(files::toQString(e->meaning));
  wrong_->setPlainText(files::toQString(e->wrong));
  right_->setPlainText(files::toQString(e->right));
  return true;
}

bool ErrorExplanationWindow::showFor(std::optional<std::uint16_t> kind, const QString& errorLine) {
  if (!explain(kind, errorLine)) return false;
  // The first time over the field, so that the program beside it stays in sight.
  if (!placed_ && parentWidget() != nullptr) {
    // The offset counts from the parent's top left corner: with that at (100, 50) on the screen,
    // the window opens at (350, 90). Later calls skip the move, so the window stays where the user
    // put it.
    move(parentWidget()->mapToGlobal(QPoint(kBesideEditorX, kBesideEditorY)));
    placed_ = true;
  }
  // Showing a window that is already visible does not bring it forward, hence the raise and the
  // activation. ErrorHelp::setMessage calls explain directly to avoid both.
  show();
  raise();
  activateWindow();
  return true;
}

QString explanationTip(std::optional<std::uint16_t> kind, const QString& errorLine) {
  const lang::MessageExplanation* e = explanationOf(kind);
  if (e == nullptr) return {};
  // Escaping comes before the line breaks are put in; the other way round the break tags would be
  // escaped too and appear as text.
  const auto lines = [](const std::string& text) {
    return files::toQString(text).toHtmlEscaped().replace(QLatin1Char('\n'), "<br>");
  };
  // All six values go into one arg call, which fills the places in a single pass. With chained
  // calls, a "%2" inside the message itself would be taken for a place to fill.
  return QStringLiteral(
             "<p><b>%1</b></p><p>%2</p><table cellspacing=6><tr><td>Так будет ошибка:</td>"
             "<td>Так правильно:</td></tr><tr><td style=\"background:%3\"><tt>%4</tt></td>"
             "<td style=\"background:%5\"><tt>%6</tt></td></tr></table>"
             "<p><i>Двойной щелчок по строке ошибки откроет это объяснение в окне.</i></p>")
      .arg(errorLine.toHtmlEscaped(), files::toQString(e->meaning).toHtmlEscaped(),
           kWrongBackground.name(), lines(e->wrong), kRightBackground.name(), lines(e->right));
}

ErrorHelp::ErrorHelp(QLineEdit& errorLine, ProgramEditor& editor)
    : QObject(&errorLine),
      errorLine_(errorLine),
      editor_(editor),
      explainAction_(new QAction(this)) {
  explainAction_->setObjectName(QStringLiteral("explainErrorAction"));
  explainAction_->setText(QStringLiteral("Что значит эта ошибка"));
  explainAction_->setToolTip(
      QStringLiteral("Что значит эта ошибка (двойной щелчок по строке ошибки или Enter в ней)"));
  explainAction_->setIcon(questionIcon(errorLine.palette()));
  explainAction_->setVisible(false);
  errorLine.addAction(explainAction_, QLineEdit::TrailingPosition);
  connect(explainAction_, &QAction::triggered, this, &ErrorHelp::explain);
  errorLine.installEventFilter(this);
  // Comes after addAction, because setMessage looks for the button that addAction puts into the
  // line.
  setMessage(std::nullopt, errorLine.text());
}

bool ErrorHelp::explain() {
  // The parent is the top-level window the line sits in at first use. It owns the dialog, and
  // showFor measures the opening position from it.
  if (!window_) window_ = new ErrorExplanationWindow(errorLine_.window());
  return window_->showFor(kind_, errorLine_.text());
}

// The number is stored even when it has no explanation, so explain then returns false instead of
// reopening the previous one. A window already open keeps its old text in that case.
void ErrorHelp::setMessage(std::optional<std::uint16_t> kind, const QString& text) {
  kind_ = kind;
  const bool explained = explanationOf(kind) != nullptr;
  explainAction_->setVisible(explained);
  // The line's button for the action does not follow the action's visibility by itself.
  for (QToolButton* button : errorLine_.findChildren<QToolButton*>()) {
    // Other buttons in the line keep their own visibility.
    if (button->defaultAction() == explainAction_) button->setVisible(explained);
  }
  editor_.setFaultTip(explained ? explanationTip(kind, text) : QString());
  // An open explanation follows the message, without taking the keyboard from the pupil.
  if (window_ && window_->isVisible()) window_->explain(kind, text);
}

// Returning true consumes the event. When there is nothing to explain, explain returns false and
// the line handles the double click or key as usual.
bool ErrorHelp::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &errorLine_) return false;
  if (event->type() == QEvent::MouseButtonDblClick) return explain();
  if (event->type() == QEvent::KeyPress && isExplainKey(static_cast<QKeyEvent*>(event))) {
    return explain();
  }
  return false;
}

ErrorHelp& installErrorHelp(QLineEdit& errorLine, ProgramEditor& editor) {
  // No delete is needed: the constructor makes the error line the parent, and the reference is
  // valid only while that line exists.
  return *new ErrorHelp(errorLine, editor);
}

}  // namespace app
