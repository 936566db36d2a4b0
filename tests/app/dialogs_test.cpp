// The boxes show names as text, never as markup, and cut long ones so that the box comes up.
#include "app/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>

namespace {

TEST(Boxes, ShowTextAsItStandsAndCutLongNames) {
  const QString longName(10'000'000, QLatin1Char('a'));
  struct Case {
    const char* name;
    QString text;
    QString shown;
  };
  const Case cases[] = {
      {"markup",
       QStringLiteral("Не удалось открыть проект \"<b>x</b><img src=x.png>\": File not found"),
       QStringLiteral("Не удалось открыть проект \"<b>x</b><img src=x.png>\": File not found")},
      {"a name of 80 characters stays whole",
       "\"" + QString(80, QLatin1Char('n')) + "\": File access denied",
       "\"" + QString(80, QLatin1Char('n')) + "\": File access denied"},
      {"a longer name keeps its ends",
       "Не удалось записать файл \"" + QString(40, QLatin1Char('a')) + QString(100, 'm') +
           QString(40, QLatin1Char('z')) + "\": File name too long",
       "Не удалось записать файл \"" + QString(39, QLatin1Char('a')) + QChar(0x2026) +
           QString(40, QLatin1Char('z')) + "\": File name too long"},
      {"a name of 10 MB", "Проект \"" + longName + "\" не загружен",
       "Проект \"" + QString(39, QLatin1Char('a')) + QChar(0x2026) + QString(40, QLatin1Char('a')) +
           "\" не загружен"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(app::boxText(c.text), c.shown);
    const auto box = app::makeErrorBox(nullptr, c.text);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), c.shown);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Ошибка"));  // no title is quoted: Russian
  }
  // Without quotes the whole text is cut.
  const QString unquoted = app::boxText(longName);
  EXPECT_EQ(unquoted.size(), app::kMaxBoxText);
  EXPECT_TRUE(unquoted.contains(QChar(0x2026)));
}

// The box really shows the markup as characters: its label holds the text as plain text.
TEST(Boxes, TheLabelOfTheBoxReadsNoMarkup) {
  const auto box = app::makeErrorBox(nullptr, QStringLiteral("\"<b>x</b>\""));
  box->show();
  const QList<QLabel*> labels = box->findChildren<QLabel*>();
  bool found = false;
  for (const QLabel* label : labels) {
    if (label->text() == QStringLiteral("\"<b>x</b>\"")) {
      found = true;
      EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
