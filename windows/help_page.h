#pragma once
// The help page's content: labels, example boxes and rules at fixed page positions. The page
// teaches the language first, as it always has, and then tells of the commands added since.
#include <QString>
#include <QStringList>
#include <vector>

#include "lang/keywords.h"

class QWidget;

namespace windows {

// The language's part of the page ends here; the added commands follow below it.
inline constexpr int kLanguagePartHeight = 2207;

// A command told of below the language's part: its caption with its key, and what it does, a
// line of the page each.
struct HelpCommand {
  QString caption;
  QStringList lines;
};

// A new page widget with every piece of the help text placed on it: the language, then
// menuCommands (the main menu's added items, as its own table gives them), then what the
// editor and the error line do besides.
QWidget* buildHelpPage(const std::vector<HelpCommand>& menuCommands, QWidget* parent = nullptr);

// Where the page teaches the construct a keyword stands for: the page y of its row, or of its
// section's heading for a construct the page shows only there ("сделай" in the procedures).
int helpPageYOf(lang::Keyword construct);

}  // namespace windows
