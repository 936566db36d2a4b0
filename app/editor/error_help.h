#pragma once
// What a numbered message means, reached where the pupil meets it: from the error line (a
// double click, Enter or Shift+F1 there, or the "?" button at its end) and from the tip of the
// editor line the message marks. The explanation says what the program does wrong and shows
// a program that gets the message beside the same program put right.
#include <QDialog>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace app {

class ProgramEditor;

// Not modal: the pupil mends the program with the explanation open beside it.
class ErrorExplanationWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ErrorExplanationWindow(QWidget* parent);

  // Shows the explanation of an error line's message of number kind and brings the window
  // forward; false, showing nothing, for a message with no number or no explanation.
  bool showFor(std::optional<std::uint16_t> kind, const QString& errorLine);
  // Only fills the window in; false, changing nothing, for a message it cannot explain.
  bool explain(std::optional<std::uint16_t> kind, const QString& errorLine);

  QLabel* messageLabel() const { return message_; }
  QLabel* meaningLabel() const { return meaning_; }
  QPlainTextEdit* wrongExample() const { return wrong_; }
  QPlainTextEdit* rightExample() const { return right_; }

 private:
  QLabel* message_;
  QLabel* meaning_;
  QPlainTextEdit* wrong_;
  QPlainTextEdit* right_;
  bool placed_ = false;
};

// The explanation as a tip shows it, in rich text; empty for a message with no number.
QString explanationTip(std::optional<std::uint16_t> kind, const QString& errorLine);

// The error line's ways to the explanation, and the editor's marked line told the message.
class ErrorHelp : public QObject {
  Q_OBJECT
 public:
  ErrorHelp(QLineEdit& errorLine, ProgramEditor& editor);

  // The error line's message and its number, as the lesson tells them.
  void setMessage(std::optional<std::uint16_t> kind, const QString& text);
  // Opens the explanation of the message now in the error line; false when it holds none.
  bool explain();
  // Built the first time it is needed.
  ErrorExplanationWindow* window() const { return window_; }
  QAction* explainAction() const { return explainAction_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit& errorLine_;
  ProgramEditor& editor_;
  QAction* explainAction_;
  std::optional<std::uint16_t> kind_;
  ErrorExplanationWindow* window_ = nullptr;
};

// Wires both; the helper lives as long as the error line.
ErrorHelp& installErrorHelp(QLineEdit& errorLine, ProgramEditor& editor);

}  // namespace app
