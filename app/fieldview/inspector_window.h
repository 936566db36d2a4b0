#pragma once
// "Исполнитель": what the executor is doing, in words, and the timeline of the last run: a
// slider over its executed lines with keys for a line back or forward (arrows), a page
// (Page Up back, Page Down forward, as in a text) and the start and end (Home, End). Moving it
// shows the field as it was then; closing the window (Escape, F12) returns the field to the end
// of the run. The report is a read-only text the keyboard reads line by line, and the slider
// tells a screen reader the line it stands on in words.
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace app {

class InspectorWindow : public QWidget {
  Q_OBJECT
 public:
  explicit InspectorWindow(QWidget* parent);

  // The executor's state as executorReport tells it.
  void showReport(const QString& report);
  // A recorded run of lineCount executed lines, standing at its end; none hides the timeline
  // (nothing recorded, or the field changed since).
  void setTimeline(std::optional<std::uint32_t> lineCount);
  // Locks the timeline while a run is held.
  void setTimelineEnabled(bool enabled);
  std::uint32_t position() const;
  // Goes to position as the slider does, telling positionChosen when it changed.
  void goTo(std::uint32_t position);
  // Shows the lesson's position, telling nothing; lineText is the text of the line the editor
  // lights there, empty at the end.
  void showAt(std::uint32_t position, const QString& lineText = {});
  QString reportText() const;
  // What the slider tells a screen reader: "строка N из M: команда".
  QString timelineValueText() const { return valueText_; }

  QPlainTextEdit* report = nullptr;
  QSlider* timeline = nullptr;
  QLabel* positionLabel = nullptr;
  QPushButton* toStart = nullptr;
  QPushButton* back = nullptr;
  QPushButton* forward = nullptr;
  QPushButton* toEnd = nullptr;

 signals:
  void positionChosen(std::uint32_t position);
  void closed();

 protected:
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Page Up and Page Down on the slider go back and forward, not the other way round.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showPosition(int position);
  void setValueText(const QString& text);

  QString valueText_;
};

}  // namespace app
