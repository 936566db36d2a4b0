#pragma once
// The about box "Разработчики": a frameless money-green panel naming the program and its makers.
#include <QWidget>

class QFrame;
class QPushButton;

namespace windows {

class AboutBox : public QWidget {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);

  // Non-modal show; an already visible box only comes to the front.
  void showAndRaise();

  QFrame* panel;
  QPushButton* okButton;

 public slots:
  // Closing the box only hides it; it lives until the program ends.
  void closeBox();

 protected:
  // Escape closes the box, as it closes a dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void addText(int top, int left, const QString& text, const QColor& color, int pixelHeight,
               bool bold = false);
};

}  // namespace windows
