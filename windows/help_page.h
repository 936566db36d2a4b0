#pragma once
// The help page's content: labels, example boxes and rules at fixed page positions. The page
// teaches the language first, as it always has, and then tells of the commands added since.
#include "lang/keywords.h"

class QWidget;

namespace windows {

// The language's part of the page ends here; the added commands follow below it.
inline constexpr int kLanguagePartHeight = 2207;

// A new page widget with every piece of the help text placed on it.
QWidget* buildHelpPage(QWidget* parent = nullptr);

// Where the page teaches the construct a keyword stands for: the page y of its row, or of its
// section's heading for a construct the page shows only there ("сделай" in the procedures).
int helpPageYOf(lang::Keyword construct);

}  // namespace windows
