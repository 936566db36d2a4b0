#pragma once
// What the help page tells of the main menu's added items, taken from the menu's own table:
// each caption with its key, and what the command does.
#include <vector>

#include "windows/help_page.h"

namespace app {

std::vector<windows::HelpCommand> menuHelp();

}  // namespace app
