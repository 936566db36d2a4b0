#pragma once
// "Исполнитель": what the executor is doing, in words, and the timeline of the last run: a
// slider over its executed lines with keys for a line back or forward (arrows), a page
// (Page Up, Page Down) and the start and end (Home, End). Moving it shows the field as it was
// then; closing the window returns the field to the end of the run.
#include <QWidget>
#include <cstdint>
#include <optional>

class QLabel;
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
  // Shows the lesson's position, telling nothing.
  void showAt(std::uint32_t position);

  QLabel* report = nullptr;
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

 private:
  void showPosition(int position);
};

}  // namespace app
