#pragma once
// The help page's content: labels, example boxes and rules at fixed page positions.
class QWidget;

namespace windows {

inline constexpr int kHelpPageHeight = 2207;

// A new page widget, kHelpPageHeight tall, with every piece of the help text placed on it.
QWidget* buildHelpPage(QWidget* parent = nullptr);

}  // namespace windows
