#pragma once
#include <QIcon>

namespace app {

// The green arrow on a grid, as the desktop icon shows it, painted at the usual sizes.
QIcon appIcon();

}  // namespace app
