#include "app/editor/completion_popup.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>
#include <QWindow>

#include "app/editor/program_editor.h"
#include "app/editor/program_highlighter.h"
#include "files/qt_text.h"

namespace app {
namespace {

// How many letters of a word open the list by themselves.
constexpr std::size_t kLettersToOffer = 2;

// The position in text of the character that byte column of its Windows-1251 form comes
// from: a pair of surrogates is one byte there, "?".
int textPositionOf(const QString& text, std::size_t column) {
  int at = 0;
  for (std::size_t byte = 0; byte < column && at < text.size(); ++byte) {
    at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
  }
  return at;
}

bool typesText(const QKeyEvent* event) {
  if (event->text().isEmpty()) return false;
  const QChar c = event->text().front();
  return c.isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool erases(const QKeyEvent* event) {
  return event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
}

}  // namespace

CompletionPopup::CompletionPopup(ProgramEditor& editor)
    : QObject(&editor),
      editor_(editor),
      completer_(new QCompleter(this)),
      words_(new QStringListModel(this)) {
  completer_->setModel(words_);
  completer_->setWidget(&editor);
  // The core has chosen the words already: the list shows them all, as they are.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setMaxVisibleItems(8);
  completer_->popup()->setObjectName(QStringLiteral("completionList"));
  completer_->popup()->setAccessibleName(QStringLiteral("Подсказка: подходящие команды"));
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [this](const QModelIndex& index) { insert(index.row()); });
  completer_->popup()->installEventFilter(this);
}

bool CompletionPopup::eventFilter(QObject* watched, QEvent* event) {
  // The list is a window of its own. When it goes, the main window gets the system's focus
  // back and says so to the screen reader, which then stays on the window: the editor kept
  // Qt's focus all along and is never said to have it again. Once the window has said it,
  // the editor says it has the focus, and the reader is back on the program's line.
  QWindow* window = editor_.window()->windowHandle();
  if (watched == completer_->popup() && event->type() == QEvent::Hide && window) {
    if (window != watchedWindow_) {
      if (watchedWindow_) watchedWindow_->removeEventFilter(this);
      watchedWindow_ = window;
      window->installEventFilter(this);
    }
    refocusPending_ = true;
  } else if (watched == completer_->popup() && event->type() == QEvent::Show) {
    refocusPending_ = false;
  } else if (watched == watchedWindow_ && event->type() == QEvent::FocusIn && refocusPending_) {
    refocusPending_ = false;
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!editor_.hasFocus() || isOpen()) return;
          QAccessibleEvent focus(&editor_, QAccessible::Focus);
          QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

bool CompletionPopup::isOpen() const { return completer_->popup()->isVisible(); }

QAbstractItemView* CompletionPopup::list() const { return completer_->popup(); }

QStringList CompletionPopup::offeredWords() const {
  return isOpen() ? words_->stringList() : QStringList();
}

bool CompletionPopup::isListKey(const QKeyEvent* event) const {
  if (!isOpen()) return false;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape: return true;
    default: return false;
  }
}

void CompletionPopup::followKey(const QKeyEvent* event) {
  if (editor_.isReadOnly()) return;
  if (isOpen() && (typesText(event) || erases(event))) {
    offer(1);
    return;
  }
  if (typesText(event)) {
    // Only at a line's end: words typed into the middle of a line are left alone.
    const QTextCursor cursor = editor_.textCursor();
    if (cursor.block().text().mid(cursor.positionInBlock()).trimmed().isEmpty()) {
      offer(kLettersToOffer);
    }
    return;
  }
  const bool moves = event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control &&
                     event->key() != Qt::Key_Alt;
  if (moves) close();
}

void CompletionPopup::offerAll() {
  if (!editor_.isReadOnly()) offer(0);
}

void CompletionPopup::close() { completer_->popup()->hide(); }

void CompletionPopup::offer(std::size_t minLetters) {
  const QTextCursor cursor = editor_.textCursor();
  const QString before = cursor.block().text().left(cursor.positionInBlock());
  std::vector<std::string> above;
  for (QTextBlock b = editor_.document()->begin(); b.isValid() && b != cursor.block();
       b = b.next()) {
    above.push_back(files::toCoreText(b.text()));
  }
  offer_ = lang::completionsFor(files::toCoreText(before), declaredProcedures(), minLetters,
                                lang::contextAfter(above));
  if (offer_.items.empty()) {
    close();
    return;
  }
  QStringList labels;
  for (const lang::Completion& c : offer_.items) labels << files::toQString(c.label);
  words_->setStringList(labels);
  QAbstractItemView* popup = completer_->popup();
  popup->setFont(editor_.font());
  QRect at = editor_.cursorRect();
  at.translate(editor_.viewport()->mapTo(&editor_, QPoint(0, 0)));
  at.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width() + 8);
  completer_->complete(at);
  popup->setCurrentIndex(words_->index(0));
}

void CompletionPopup::insert(int row) {
  // A cursor writes past read-only: the list's own check, for a list left open by mistake.
  if (editor_.isReadOnly()) {
    close();
    return;
  }
  if (row < 0 || static_cast<std::size_t>(row) >= offer_.items.size()) return;
  const lang::Completion& chosen = offer_.items[static_cast<std::size_t>(row)];
  QTextCursor cursor = editor_.textCursor();
  const QString line = cursor.block().text();
  const int from = cursor.block().position() + textPositionOf(line, offer_.from);
  const QString text = files::toQString(chosen.text);
  cursor.beginEditBlock();
  cursor.setPosition(from, QTextCursor::KeepAnchor);
  cursor.insertText(text);
  cursor.endEditBlock();
  cursor.setPosition(from + textPositionOf(text, chosen.cursor));
  editor_.setTextCursor(cursor);
  close();
}

// The highlighter has marked each line's kind in its block state, so only the declarations
// themselves are read.
std::vector<std::string> CompletionPopup::declaredProcedures() const {
  std::vector<std::string> names;
  for (QTextBlock b = editor_.document()->begin(); b.isValid(); b = b.next()) {
    const int state = b.userState();
    if (state == ProgramHighlighter::kProgramHeader) break;
    if (state != ProgramHighlighter::kDeclaresProcedure) continue;
    if (auto name = lang::declaredProcedure(files::toCoreText(b.text()))) {
      names.push_back(std::move(*name));
    }
  }
  return names;
}

}  // namespace app
