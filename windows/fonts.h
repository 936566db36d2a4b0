#pragma once
// The program's windows name Windows fonts ("MS Sans Serif", "Book Antiqua") that other
// systems rarely have. These helpers pick the closest installed family that can show
// Cyrillic, so every window makes the same choice for the same name.
#include <QFont>
#include <QString>

namespace windows {

struct FontStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// The installed family that best stands in for windowsFamily: the family itself when it is
// installed, else the first installed look-alike, else the platform's own substitute.
QString closestFamily(const QString& windowsFamily);

// A font of closestFamily(windowsFamily) in the given style. pixelHeight is the character
// height in pixels, as the window layouts are measured.
QFont closestFont(const QString& windowsFamily, int pixelHeight, FontStyle style = {});

}  // namespace windows
