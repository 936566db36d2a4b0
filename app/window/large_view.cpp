/*
 * Grows the editor and the field by a scale and shifts the controls around them by the same
 * rounded amounts. On its first pass scaleClientArea stores each direct child's geometry and font
 * size as properties on the child, and it works out every later layout from those, so rounding
 * never piles up. The first call must therefore find the controls where the layout at scale 1 put
 * them. It returns scaledClientSize, which uses the same roundings.
 */
#include "app/window/large_view.h"

#include <QVariant>

#include "field/world.h"

namespace app {
namespace {

// What the large view keeps of each control: where the layout put it, and its font's size.
constexpr char kBaseGeometry[] = "zoltBaseGeometry";
constexpr char kBaseFontSize[] = "zoltBaseFontSize";

}  // namespace

QSize scaledClientSize(qreal scale, int editorWidth, QSize clientSize) {
  return {clientSize.width() + qRound(editorWidth * (scale - 1)) +
              qRound(field::kFieldWidth * (scale - 1)),
          clientSize.height() + qRound(field::kFieldHeight * (scale - 1))};
}

QSize scaleClientArea(QWidget& client, qreal scale, const ClientLayout& layout) {
  const int dxEditor = qRound(layout.editorWidth * (scale - 1));
  const int dxField = qRound(field::kFieldWidth * (scale - 1));
  const int dy = qRound(field::kFieldHeight * (scale - 1));
  for (QWidget* w : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->property(kBaseGeometry).isValid()) {
      w->setProperty(kBaseGeometry, w->geometry());
      w->setProperty(kBaseFontSize, w->font().pixelSize());
    }
    const QRect base = w->property(kBaseGeometry).toRect();
    QRect g = base;
    bool bigger = false;
    if (w == layout.editor) {
      g.setSize(QSize(qRound(base.width() * scale), base.height() + dy));
      bigger = true;
    } else if (w == layout.field[0] || w == layout.field[1]) {
      g = QRect(base.x() + dxEditor, base.y(), qRound(base.width() * scale),
                qRound(base.height() * scale));
    } else if (w == layout.errorLine) {
      g = QRect(base.x(), base.y() + dy, base.width() + dxEditor + dxField, base.height());
    } else if (base.x() >= layout.taskPanelLeft) {
      // Tested before the fieldLeft case, which controls of a panel right of the field would pass
      // as well.
      g = QRect(base.topLeft() + QPoint(dxEditor + dxField, 0), w->size());
    } else if (base.x() >= layout.fieldLeft) {  // the title above the field, the buttons below
      const bool below = base.y() >= layout.fieldTop + field::kFieldHeight;
      // Half the field's growth keeps the control's place relative to the field's middle: 100
      // pixels of growth move it by 50.
      g = QRect(base.topLeft() + QPoint(dxEditor + dxField / 2, below ? dy : 0), w->size());
    }
    w->setGeometry(g);
    const int fontSize = w->property(kBaseFontSize).toInt();
    // pixelSize() is -1 for a font set in points, and such a font is left alone.
    if (bigger && fontSize > 0) {
      QFont f = w->font();
      f.setPixelSize(qRound(fontSize * scale));
      w->setFont(f);
    }
  }
  return scaledClientSize(scale, layout.editorWidth, layout.clientSize);
}

}  // namespace app
