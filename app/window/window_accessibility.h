#pragma once
// The main window for a screen reader: every control named and described in Russian, the
// field reached by Tab and telling its state.
#include "field/world.h"

namespace app {

struct WindowControls;

void describeControls(const WindowControls& controls, const field::World& world);

}  // namespace app
