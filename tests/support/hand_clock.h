#pragma once
// A lesson's clock turned by the test: each tick() is one expiry of the window's timer, and
// no time passes within a tick, so a slice at full speed runs its run out.
#include <functional>
#include <optional>
#include <utility>

#include "app/lesson/clock.h"

namespace testing_support {

class HandClock : public app::Clock {
 public:
  void callAfter(int ms, std::function<void()> tick) override {
    pending_ = std::move(tick);
    delay_ = ms;
  }
  void cancel() override {
    pending_ = nullptr;
    delay_.reset();
  }
  std::int64_t nowMs() const override { return now_; }

  // The delay the lesson asked for; none when nothing waits for the clock.
  std::optional<int> waiting() const { return delay_; }
  // The waiting call, after its delay; false when nothing waited.
  bool tick() {
    if (!pending_) return false;
    std::function<void()> f = std::exchange(pending_, nullptr);
    now_ += *delay_;
    delay_.reset();
    f();
    return true;
  }
  // Ticks while something waits, at most limit times; the number of ticks.
  int runOut(int limit = 1'000'000) {
    int n = 0;
    while (n < limit && tick()) ++n;
    return n;
  }

 private:
  std::function<void()> pending_;
  std::optional<int> delay_;
  std::int64_t now_ = 0;
};

}  // namespace testing_support
