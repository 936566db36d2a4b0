#pragma once
// The main window's controls where pupils and worksheets know them: the editor, the field with
// its marker, the three command buttons and the run button, the error line and the task panel,
// laid out in a client area of 1007 by 509 pixels. The large view grows the editor and the
// field from this layout; the working mode, a held run and a task change what the controls
// show, never where they stand.
#include <QFont>
#include <QSize>
#include <QString>
#include <cstdint>

#include "field/world.h"
#include "files/task_library.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace app {

class FieldView;
class MarkerOverlay;
class ProgramEditor;
class TitleLabel;
struct FieldSource;

struct WindowControls {
  // The window's font at a pixel height, as every control is written in.
  static QFont font(int pixelHeight, bool bold = false);

  // Makes every control but the editor (made beforehand, in the window's font) and places them
  // all on client, named and in their tab order.
  void build(QWidget& client, ProgramEditor& editor, FieldSource& field, const QString& title);
  // The three buttons in manual mode, the run button in program mode; a mode from a
  // hand-edited file changes nothing.
  void showMode(field::WorkingMode mode);
  // The run button's caption: "Выполнить" with no run held, "Стоп" during one, and the keys
  // of a paused one; the three buttons are locked while a run is held.
  void showHeldRun(bool held, bool waiting);
  // The task panel: the task's text and its picture, or "Нет картинки".
  void showTask(const files::TaskLook& look);
  // Lays client out at scale from the layout at 1; returns the client area's new size.
  QSize scaleTo(QWidget& client, qreal scale) const;
  // The client area at scale 1.
  static QSize clientSize();
  // The client area as scaleTo lays it out at scale.
  static QSize clientSizeAt(qreal scale);

  QLabel* codeLabel = nullptr;
  ProgramEditor* programEditor = nullptr;
  TitleLabel* titleLabel = nullptr;
  FieldView* fieldView = nullptr;
  MarkerOverlay* markerOverlay = nullptr;
  QPushButton* turnButton = nullptr;
  QPushButton* stepButton = nullptr;
  QPushButton* jumpButton = nullptr;
  QPushButton* runButton = nullptr;
  QLineEdit* errorLine = nullptr;
  QLabel* taskTextLabel = nullptr;
  QPlainTextEdit* taskText = nullptr;
  QFrame* pictureFrame = nullptr;
  QLabel* taskPicture = nullptr;
  QLabel* noPictureLabel = nullptr;
};

}  // namespace app
