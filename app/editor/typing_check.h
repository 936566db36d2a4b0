#pragma once
// The check while the pupil types: a short pause after the last change of an editable
// editor runs the run command's check on the text, on a worker thread, and underlines the
// line of the message a run would stop with. It runs nothing, and leaves the title and the
// error line alone. A read-only editor (manual mode) is not checked.
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <cstdint>
#include <optional>

namespace app {

class ProgramEditor;

class TypingCheck : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPauseMs = 300;

  explicit TypingCheck(ProgramEditor& editor);
  // Waits for a check still running, so that its result never reaches a dead editor.
  ~TypingCheck() override;

 private:
  void textChanged();
  void checkNow();
  void takeResult(std::uint64_t version, std::optional<std::uint16_t> entry,
                  std::optional<std::uint16_t> kind, const QString& message);

  ProgramEditor& editor_;
  QTimer pause_;
  QThreadPool worker_;
  std::uint64_t version_ = 0;  // one more at every change of the text
  bool running_ = false;
  bool again_ = false;  // the text changed while a check was running
};

}  // namespace app
