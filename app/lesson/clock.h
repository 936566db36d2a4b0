#pragma once
// Where a lesson's run gets its pace from. The window's clock is a timer on the window's own
// thread, so the field and the editor are only ever touched from one thread and no run waits
// inside a nested event loop; tests turn a hand clock and see each tick's effect.
#include <cstdint>
#include <functional>

namespace app {

class Clock {
 public:
  virtual ~Clock() = default;
  // Calls tick once, ms milliseconds from now; a call replaces the one that was waiting.
  virtual void callAfter(int ms, std::function<void()> tick) = 0;
  // Nothing waits any more.
  virtual void cancel() = 0;
  // Milliseconds from a fixed moment: a slice at full speed ends when its time is up.
  virtual std::int64_t nowMs() const = 0;
};

}  // namespace app
