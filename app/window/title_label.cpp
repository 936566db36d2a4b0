#include "app/window/title_label.h"

#include <QEvent>
#include <algorithm>

namespace app {

TitleLabel::TitleLabel(QWidget* parent, const QRect& geometry, int maxWidth)
    : QLabel(parent), minWidth_(geometry.width()), maxWidth_(maxWidth) {
  setGeometry(geometry);
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
}

void TitleLabel::setTitle(const QString& title) {
  title_ = title;
  fit();
  // The whole title, also where the label shows it cut short; the window carries it too, so a
  // screen reader names the window by the project and a pupil finds it among the windows.
  setAccessibleName(title_);
  if (QWidget* w = window(); w != this) {
    w->setWindowTitle(title_.isEmpty() ? QStringLiteral("Zolt")
                                       : QStringLiteral("Zolt — %1").arg(title_));
  }
}

void TitleLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) fit();
}

void TitleLabel::fit() {
  const QFontMetrics metrics = fontMetrics();
  // One pixel more than the text needs: labels round their text's width down.
  const int wanted = metrics.horizontalAdvance(title_) + 1;
  const bool fits = wanted <= maxWidth_;
  resize(std::clamp(wanted, minWidth_, maxWidth_), height());
  setText(fits ? title_ : metrics.elidedText(title_, Qt::ElideRight, maxWidth_));
  setToolTip(fits ? QString() : title_);
}

}  // namespace app
