#pragma once
// The style the program draws in: the platform's own, chosen as Qt chooses it (the desktop's
// or the command line's "-style"), with one icon of its own.
#include <QProxyStyle>

namespace app {

class ProgramStyle : public QProxyStyle {
 public:
  // baseKey: the name of the style to draw in, as QStyleFactory knows it.
  explicit ProgramStyle(const QString& baseKey);

  // The menu bar's overflow arrows. Every menu bar asks for them as it is made, and Qt reads
  // them from image files: the first image read loads every image-format plugin, a cost the
  // start of the program would pay for arrows that its window never shows.
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
};

// Puts the program's style in place, with its frame round the focused control; before the
// first window is made.
void useProgramStyle();

}  // namespace app
