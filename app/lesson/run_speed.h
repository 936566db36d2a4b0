#pragma once
// How fast a run goes. The choice is the pupil's own and is kept for the next start in the
// user's configuration (zolt.ini, files/user_settings.h), never in size.ini, whose format other
// programs and worksheets know.
#include <filesystem>

namespace app {

enum class RunSpeed { kNoDelay, kFast, kSlow, kStepByStep };

// The wait before each executed line, in milliseconds; 0 for none. A step-by-step run waits
// for the pupil instead.
int lineDelayMs(RunSpeed speed);

// $XDG_CONFIG_HOME/zolt/zolt.ini (~/.config/zolt/zolt.ini), an INI file a teacher can read
// and delete. Empty when the user has no configuration folder (no home): nothing is kept then.
std::filesystem::path userSettingsPath();

// What was chosen last; kNoDelay when nothing was, or when zolt.ini or its value is not one
// of ours. Says nothing: a bad file only means the usual speed.
RunSpeed loadRunSpeed();
// Keeps the choice for the next start; false when it could not (the window keeps it for this
// session all the same, and says nothing).
bool saveRunSpeed(RunSpeed speed);

}  // namespace app
