#pragma once
// How fast a run goes. The choice is the pupil's own and is kept for the next start in the
// user's configuration, never in size.ini, whose format other programs and worksheets know.
namespace app {

enum class RunSpeed { kNoDelay, kFast, kSlow, kStepByStep };

// The wait before each executed line, in milliseconds; 0 for none. A step-by-step run waits
// for the pupil instead.
int lineDelayMs(RunSpeed speed);

// What was chosen last; kNoDelay when nothing was, or when the stored value is not one of ours.
RunSpeed loadRunSpeed();
void saveRunSpeed(RunSpeed speed);

}  // namespace app
