#include "app/fieldview/inspector_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

InspectorWindow::InspectorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("inspectorWindow"));
  setWindowTitle(QStringLiteral("Исполнитель"));
  auto* layout = new QVBoxLayout(this);
  report = new QLabel(this);
  report->setObjectName(QStringLiteral("inspectorReport"));
  report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  report->setWordWrap(true);
  report->setMinimumWidth(360);
  // Room for every line of the report, so the window never grows under the pupil's eyes.
  report->setMinimumHeight(report->fontMetrics().lineSpacing() * 7);
  report->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  report->setAccessibleName(QStringLiteral("Состояние исполнителя"));
  layout->addWidget(report, 1);

  auto* caption = new QLabel(QStringLiteral("Ход выполнения:"), this);
  layout->addWidget(caption);
  timeline = new QSlider(Qt::Horizontal, this);
  timeline->setObjectName(QStringLiteral("timeline"));
  timeline->setAccessibleName(QStringLiteral("Ход выполнения"));
  timeline->setAccessibleDescription(
      QStringLiteral("Стрелки — строка назад или вперёд, Page Up и Page Down — на страницу, Home и "
                     "End — к началу и к концу"));
  caption->setBuddy(timeline);
  layout->addWidget(timeline);
  positionLabel = new QLabel(this);
  positionLabel->setObjectName(QStringLiteral("timelinePosition"));
  positionLabel->setWordWrap(true);
  layout->addWidget(positionLabel);

  auto* buttons = new QHBoxLayout;
  auto makeButton = [&](const char* text, const char* name, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(tip));
    b->setAccessibleName(QString::fromUtf8(tip));
    b->setFocusPolicy(Qt::NoFocus);  // the keys belong to the slider
    buttons->addWidget(b);
    return b;
  };
  toStart = makeButton("|◀", "timelineStart", "В начало (Home)");
  back = makeButton("◀", "timelineBack", "Строка назад (стрелка влево)");
  forward = makeButton("▶", "timelineForward", "Строка вперёд (стрелка вправо)");
  toEnd = makeButton("▶|", "timelineEnd", "В конец (End)");
  layout->addLayout(buttons);

  connect(timeline, &QSlider::valueChanged, this, [this](int value) {
    showPosition(value);
    emit positionChosen(static_cast<std::uint32_t>(value));
  });
  connect(toStart, &QPushButton::clicked, this, [this] { timeline->setValue(0); });
  connect(back, &QPushButton::clicked, this,
          [this] { timeline->triggerAction(QAbstractSlider::SliderSingleStepSub); });
  connect(forward, &QPushButton::clicked, this,
          [this] { timeline->triggerAction(QAbstractSlider::SliderSingleStepAdd); });
  connect(toEnd, &QPushButton::clicked, this, [this] { timeline->setValue(timeline->maximum()); });
  setTimeline(std::nullopt);
}

void InspectorWindow::showReport(const QString& text) {
  report->setText(text);
  report->setAccessibleDescription(text);
}

void InspectorWindow::setTimeline(std::optional<std::uint32_t> lineCount) {
  const QSignalBlocker quiet(timeline);
  const int n = lineCount ? static_cast<int>(std::min<std::uint32_t>(*lineCount, INT32_MAX)) : 0;
  timeline->setRange(0, n);
  timeline->setPageStep(std::max(10, n / 20));
  timeline->setValue(n);
  for (QWidget* w : std::initializer_list<QWidget*>{timeline, toStart, back, forward, toEnd}) {
    w->setEnabled(lineCount.has_value());
  }
  if (lineCount) {
    showPosition(n);
  } else {
    positionLabel->setText(
        QStringLiteral("Ход выполнения появится после того, как программа будет выполнена."));
  }
}

void InspectorWindow::setTimelineEnabled(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{timeline, toStart, back, forward, toEnd}) {
    w->setEnabled(enabled && timeline->maximum() > 0);
  }
}

std::uint32_t InspectorWindow::position() const {
  return static_cast<std::uint32_t>(timeline->value());
}

void InspectorWindow::goTo(std::uint32_t position) {
  timeline->setValue(static_cast<int>(std::min<std::uint32_t>(position, INT32_MAX)));
}

void InspectorWindow::showAt(std::uint32_t position) {
  const QSignalBlocker quiet(timeline);
  const int value = static_cast<int>(std::min<std::uint32_t>(position, INT32_MAX));
  timeline->setValue(value);
  showPosition(timeline->value());
}

void InspectorWindow::showPosition(int position) {
  positionLabel->setText(
      position == timeline->maximum()
          ? QStringLiteral("Конец выполнения: строк выполнено %1.").arg(position)
          : QStringLiteral("Выполнено строк: %1 из %2.").arg(position).arg(timeline->maximum()));
}

void InspectorWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  emit closed();
}

}  // namespace app
