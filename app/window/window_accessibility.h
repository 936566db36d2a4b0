#pragma once
// The main window for a screen reader: every control named and described in Russian, the
// field reached by Tab and telling its state.
#include "field/world.h"

namespace app {

struct WindowControls;

// From now on the settings, the inspector, the help and the about box report themselves as
// dialogs; calling it again does nothing.
void installSecondaryWindowRoles();

void describeControls(const WindowControls& controls, const field::World& world);

}  // namespace app
