#include "app/fieldview/inspector_window.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace app {
namespace {

constexpr char kValueText[] = "zoltValueText";

// The slider as a screen reader reads it: its value in words, the line it stands on, where
// Qt's own slider tells only the number.
class TimelineAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TimelineAccessible(QSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return slider()->property(kValueText).toString();
    return QAccessibleWidget::text(t);
  }
  QVariant currentValue() const override { return slider()->value(); }
  void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
  QVariant maximumValue() const override { return slider()->maximum(); }
  QVariant minimumValue() const override { return slider()->minimum(); }
  QVariant minimumStepSize() const override { return slider()->singleStep(); }

 private:
  QSlider* slider() const { return static_cast<QSlider*>(object()); }
};

QAccessibleInterface* timelineAccessible(const QString& /*key*/, QObject* object) {
  auto* slider = qobject_cast<QSlider*>(object);
  if (slider == nullptr || !slider->property(kValueText).isValid()) return nullptr;
  return new TimelineAccessible(slider);
}

// The number of lines a text of n lines takes, with room for a wrapped one, in w's font.
int linesHigh(const QWidget& w, int n) { return w.fontMetrics().lineSpacing() * n; }

}  // namespace

InspectorWindow::InspectorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("inspectorWindow"));
  setWindowTitle(QStringLiteral("Исполнитель"));
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(timelineAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  auto* layout = new QVBoxLayout(this);
  // A text, not a label: it takes the focus in its turn and the arrows read it line by line;
  // a report longer than its room scrolls rather than running into what stands below it.
  report = new QPlainTextEdit(this);
  report->setObjectName(QStringLiteral("inspectorReport"));
  report->setReadOnly(true);
  report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  report->setTabChangesFocus(true);
  report->setMinimumWidth(360);
  // Room for every line of the report, so the window never grows under the pupil's eyes.
  report->setMinimumHeight(linesHigh(*report, 8));
  report->setAccessibleName(QStringLiteral("Состояние исполнителя"));
  layout->addWidget(report, 1);

  auto* caption = new QLabel(QStringLiteral("Ход выполнения:"), this);
  layout->addWidget(caption);
  timeline = new QSlider(Qt::Horizontal, this);
  // Marked first, before anything can ask for its accessible interface.
  timeline->setProperty(kValueText, QString());
  timeline->setObjectName(QStringLiteral("timeline"));
  timeline->setAccessibleName(QStringLiteral("Ход выполнения"));
  timeline->setToolTip(
      QStringLiteral("Стрелки — строка назад или вперёд, Page Up и Page Down — на страницу назад и "
                     "вперёд, Home и End — к началу и к концу"));
  timeline->installEventFilter(this);
  caption->setBuddy(timeline);
  layout->addWidget(timeline);
  positionLabel = new QLabel(this);
  positionLabel->setObjectName(QStringLiteral("timelinePosition"));
  positionLabel->setWordWrap(true);
  // Two lines, the longest text's at the narrowest width: a wrapped text never runs into the
  // buttons below it.
  positionLabel->setMinimumHeight(linesHigh(*positionLabel, 2));
  positionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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

bool InspectorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == timeline && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
      timeline->triggerAction(key == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd
                                                      : QAbstractSlider::SliderPageStepSub);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Escape comes here from the report and the slider, which leave it alone; the main window
// gives it to this window while it is the active one. F12 is the main menu's, which closes
// the window when it is the active one.
void InspectorWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

QString InspectorWindow::reportText() const { return report->toPlainText(); }

void InspectorWindow::setValueText(const QString& text) {
  valueText_ = text;
  timeline->setProperty(kValueText, text);
  timeline->setAccessibleDescription(text);
}

void InspectorWindow::showReport(const QString& text) {
  if (report->toPlainText() == text) return;  // the reader's place in it stays
  report->setPlainText(text);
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

void InspectorWindow::showAt(std::uint32_t position, const QString& lineText) {
  const QSignalBlocker quiet(timeline);
  const int value = static_cast<int>(std::min<std::uint32_t>(position, INT32_MAX));
  timeline->setValue(value);
  showPosition(timeline->value());
  if (!timeline->isEnabled() && timeline->maximum() == 0) {
    setValueText(QString());
  } else if (timeline->value() >= timeline->maximum()) {
    setValueText(QStringLiteral("конец выполнения, строк выполнено %1").arg(timeline->maximum()));
  } else {
    // The line the editor lights is the one about to run: the value's line, counted from 1.
    setValueText(QStringLiteral("строка %1 из %2: %3")
                     .arg(timeline->value() + 1)
                     .arg(timeline->maximum())
                     .arg(lineText));
  }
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
