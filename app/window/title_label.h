#pragma once
// The project title above the field. It shows the title as plain text, never as markup (a
// title comes from a program's header or a file name), grows to the right as far as it may,
// and past that ends in "…" with the whole title in its tooltip.
#include <QLabel>

namespace app {

class TitleLabel : public QLabel {
  Q_OBJECT
 public:
  // left, top and height stay; the width runs from minWidth up to maxWidth.
  TitleLabel(QWidget* parent, const QRect& geometry, int maxWidth);

  void setTitle(const QString& title);
  const QString& title() const { return title_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void fit();

  QString title_;
  int minWidth_;
  int maxWidth_;
};

}  // namespace app
