#pragma once
// The list of words that complete what the pupil is typing in the program editor: opened by
// Ctrl+Space, or by itself once two letters of a word are typed at a line's end. The arrows
// choose, Enter, Tab or a click inserts, Esc closes; nothing is inserted without one of them.
// Which words fit is the core's business (lang/completion.h); this class only shows them.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <string>
#include <vector>

#include "lang/completion.h"

class QAbstractItemView;
class QCompleter;
class QKeyEvent;
class QStringListModel;
class QWindow;

namespace app {

class ProgramEditor;

class CompletionPopup : public QObject {
  Q_OBJECT
 public:
  explicit CompletionPopup(ProgramEditor& editor);

  bool isOpen() const;
  QAbstractItemView* list() const;
  // The words offered now, as the list shows them.
  QStringList offeredWords() const;

  // Before the editor handles a key: true when the key is the list's (Enter, Tab, Esc while
  // it is open), and the editor must leave it alone.
  bool isListKey(const QKeyEvent* event) const;
  // After the editor has handled a key: opens, narrows or closes the list.
  void followKey(const QKeyEvent* event);
  // Ctrl+Space: every word that fits, however few letters are typed.
  void offerAll();
  void close();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Offers what completes the line up to the cursor; closes the list when nothing does.
  void offer(std::size_t minLetters);
  void insert(int row);
  // The procedures declared before the program header, as written.
  std::vector<std::string> declaredProcedures() const;

  ProgramEditor& editor_;
  QCompleter* completer_;
  QStringListModel* words_;
  lang::CompletionOffer offer_;
  // The window whose regained focus the screen reader is told of, and whether a closed list
  // still waits for it.
  QPointer<QWindow> watchedWindow_;
  bool refocusPending_ = false;
};

}  // namespace app
