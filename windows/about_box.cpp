#include "windows/about_box.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

#include "windows/fonts.h"

namespace windows {
namespace {

const QColor kMoneyGreen{192, 220, 192};
const QColor kGreen{0, 128, 0};
const QColor kTeal{0, 128, 128};
const QString kTextFont = QStringLiteral("Book Antiqua");

// Changes only the role a label draws its text with, in a copy of the widget's palette, so its
// other colours stay.
void setTextColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      panel(new QFrame(this)),
      okButton(new QPushButton(QStringLiteral("Хорошо"), this)) {
  setObjectName("aboutBox");
  // Frameless, so it has no caption a screen reader could read.
  setAccessibleName(QStringLiteral("Разработчики"));
  // Its labels are pictures of text to a screen reader; the box says them in its description.
  setAccessibleDescription(
      QStringLiteral("Программа: Компьютерная модель графического исполнителя ЗОЛТ. "
                     "Разработчики: Команда разработчиков Zolt, при поддежке: Учителя и ученики, "
                     "испытавшие программу."));
  setWindowTitle(QStringLiteral("Разработчики"));
  setGeometry(348, 233, 548, 178);
  setFont(closestFont("MS Sans Serif", 11));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kMoneyGreen);
  // The bevel's light and shadow edges, as a raised Windows panel draws them.
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Dark, QColor(128, 128, 128));
  setPalette(palette);
  setAutoFillBackground(true);

  panel->setObjectName("panel");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(4);
  panel->setAutoFillBackground(true);
  panel->setGeometry(rect());

  addText(5, 224, QStringLiteral("Программа:"), kTeal, 15);
  auto* title =
      new QLabel(QStringLiteral("Компьютерная модель графического исполнителя ЗОЛТ"), panel);
  title->setFont(closestFont(kTextFont, 19, {.bold = true, .italic = true, .underline = true}));
  setTextColor(title, kGreen);
  title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The box is 23 pixels tall for the Windows face; a look-alike with taller ascent and
  // descent gets the height it needs, or its underline and descenders would be cut off.
  title->setGeometry(16, 26, 514, std::max(23, title->fontMetrics().height()));
  addText(69, 224, QStringLiteral("Разработчики:"), kTeal, 13);
  addText(84, 136, QStringLiteral("Команда разработчиков Zolt"), kGreen, 16, true);
  addText(109, 216, QStringLiteral("при поддежке: "), kTeal, 15);
  addText(126, 136, QStringLiteral("Учителя и ученики, испытавшие программу"), kGreen, 16, true);

  okButton->setObjectName("okButton");
  okButton->setAccessibleDescription(QStringLiteral("Закрыть окно"));
  okButton->setGeometry(456, 152, 88, 25);
  okButton->raise();
  connect(okButton, &QPushButton::clicked, this, &AboutBox::closeBox);
}

void AboutBox::addText(int top, int left, const QString& text, const QColor& color, int pixelHeight,
                       bool bold) {
  auto* label = new QLabel(text, panel);
  label->setFont(closestFont(kTextFont, pixelHeight, {.bold = bold}));
  setTextColor(label, color);
  label->move(left, top);
  // Needs the font already set, since the size comes from the text in that font.
  label->adjustSize();
}

void AboutBox::showAndRaise() {
  show();
  raise();
  activateWindow();
}

void AboutBox::closeBox() { hide(); }

void AboutBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    closeBox();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace windows
