#include "windows/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

namespace windows {
namespace {

// Look-alikes in order of likeness. Metric-compatible families come first: the pages are laid
// out in fixed pixel positions, so a wider face would run one piece of text into the next.
QStringList lookAlikes(const QString& windowsFamily) {
  static const QHash<QString, QStringList> table{
      {"ms sans serif",
       {"Microsoft Sans Serif", "Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"}},
      {"microsoft sans serif", {"Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"}},
      {"arial", {"Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
      {"tahoma", {"Verdana", "DejaVu Sans", "Liberation Sans"}},
      {"book antiqua",
       {"Palatino Linotype", "URW Palladio L", "P052", "TeX Gyre Pagella", "DejaVu Serif",
        "Liberation Serif"}},
      {"times new roman", {"Liberation Serif", "Nimbus Roman", "DejaVu Serif"}},
      {"courier new", {"Liberation Mono", "Nimbus Mono PS", "DejaVu Sans Mono"}},
  };
  return table.value(windowsFamily.toLower());
}

// The installed family that shows Cyrillic under this name, as the font database lists it:
// "Family [foundry]" where two foundries ship the same name. Reading the list costs next to
// nothing once the database is loaded, unlike asking the matcher, which loads a font.
QString listedFamily(const QString& family) {
  const QStringList families = QFontDatabase::families(QFontDatabase::Cyrillic);
  for (const QString& listed : families) {
    if (listed.compare(family, Qt::CaseInsensitive) == 0 ||
        listed.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive)) {
      return listed;
    }
  }
  return {};
}

// The family as the font matcher resolves it, foundry included where two foundries ship the
// same name, so that the plain and the bold face come from one foundry.
QString resolved(const QString& family) { return QFontInfo(QFont(family)).family(); }

QString findClosest(const QString& windowsFamily) {
  QStringList candidates = lookAlikes(windowsFamily);
#ifdef Q_OS_WIN
  // Windows still lists "MS Sans Serif" as a bitmap face of a few fixed sizes, which the pages'
  // pixel heights would not fit: its TrueType successor stands in for it.
  if (windowsFamily.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) != 0) {
    candidates.prepend(windowsFamily);
  }
#else
  candidates.prepend(windowsFamily);
#endif
  for (const QString& candidate : candidates) {
    const QString listed = listedFamily(candidate);
    if (listed.isEmpty()) continue;
    // Only the matcher knows which foundry it prefers.
    return listed.contains(QLatin1Char('[')) ? resolved(candidate) : listed;
  }
  return resolved(windowsFamily);
}

}  // namespace

QString closestFamily(const QString& windowsFamily) {
  static QHash<QString, QString> cache;
  auto found = cache.constFind(windowsFamily);
  if (found != cache.constEnd()) return *found;
  return *cache.insert(windowsFamily, findClosest(windowsFamily));
}

QFont closestFont(const QString& windowsFamily, int pixelHeight, FontStyle style) {
  QFont font(closestFamily(windowsFamily));
  font.setPixelSize(pixelHeight);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  return font;
}

}  // namespace windows
