#pragma once
// "Крупно" as a layout: the main window's client area at a scale, where only the editor and
// the field grow and what stands right of them or below the field moves aside by as much.
#include <QSize>
#include <QWidget>
#include <array>

namespace app {

struct ClientLayout {
  QWidget* editor;
  std::array<QWidget*, 2> field;  // the field and the overlay over it
  QWidget* errorLine;
  int editorWidth;
  int fieldLeft;
  int fieldTop;
  int taskPanelLeft;  // what stands from here on is the task panel
  QSize clientSize;   // as laid out, at scale 1
};

// The client area's size at scale: the editor and the field grow, the rest keeps its size.
QSize scaledClientSize(qreal scale, int editorWidth, QSize clientSize);

// Lays client's own children out at scale from where they were first laid out (kept on each
// the first time), so that at 1 everything is back; returns the client area's new size.
QSize scaleClientArea(QWidget& client, qreal scale, const ClientLayout& layout);

}  // namespace app
