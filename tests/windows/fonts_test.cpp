/*
 * Checks how a Windows font name becomes an installed family, and then a font of exact pixel
 * height and style. No family is written down as the expected one, because that depends on the
 * machine; Qt is asked what it really picked.
 */
#include "windows/fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QList>

#include "window_test_support.h"

namespace {

TEST(ClosestFamily, IsInstalledAndShowsCyrillicForKnownAndUnknownNames) {
  for (const char* name : {"MS Sans Serif", "Book Antiqua", "Courier New", "No Such Font 42"}) {
    const QString family = windows::closestFamily(name);
    SCOPED_TRACE(name);
    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic))
        << family.toStdString();
  }
}

TEST(ClosestFamily, KeepsSerifAndSansApart) {
  // A mapping that gave one Cyrillic family for every name would pass the test above, but not this
  // one.
  EXPECT_NE(windows::closestFamily("Book Antiqua"), windows::closestFamily("MS Sans Serif"));
}

TEST(WindowsFont, MatchesPixelHeightAndStyle) {
  const QFont font =
      windows::closestFont("Book Antiqua", 19, {.bold = true, .italic = true, .underline = true});
  // QFont holds only the request; QFontInfo tells what was matched.
  const QFontInfo info(font);
  EXPECT_EQ(info.family(), windows::closestFamily("Book Antiqua"));
  EXPECT_EQ(info.pixelSize(), 19);
  EXPECT_TRUE(info.bold());
  EXPECT_TRUE(info.italic());
  EXPECT_TRUE(info.underline());

  const QFontInfo plain(windows::closestFont("MS Sans Serif", 11));
  EXPECT_EQ(plain.pixelSize(), 11);
  EXPECT_FALSE(plain.bold());
  EXPECT_FALSE(plain.italic());
  EXPECT_FALSE(plain.underline());
}

}  // namespace
