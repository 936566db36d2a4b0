#pragma once
// Small helpers for the window tests: finding widgets by text and keeping screenshots.
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace windows_test {

// The label showing exactly text, or nullptr.
inline QLabel* labelWithText(QWidget* root, const QString& text, int y) {
  for (QLabel* label : root->findChildren<QLabel*>())
    if (label->text() == text && label->y() == y) return label;
  return nullptr;
}

// With ZOLT_SCREENSHOT_DIR set, the rendered window is kept there for a person to look at.
inline void keepScreenshot(const QImage& image, const QString& name) {
  const QString dir = qEnvironmentVariable("ZOLT_SCREENSHOT_DIR");
  if (!dir.isEmpty()) image.save(QDir(dir).filePath(name + ".png"));
}

}  // namespace windows_test
