#pragma once
// The lesson's clock in a window: a single-shot timer on the window's own thread.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "app/lesson/clock.h"

namespace app {

class TimerClock : public Clock {
 public:
  TimerClock() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (tick_) tick_();
    });
    elapsed_.start();
  }
  void callAfter(int ms, std::function<void()> tick) override {
    tick_ = std::move(tick);
    timer_.start(ms);
  }
  void cancel() override { timer_.stop(); }
  std::int64_t nowMs() const override { return elapsed_.elapsed(); }

 private:
  QTimer timer_;
  QElapsedTimer elapsed_;
  std::function<void()> tick_;
};

}  // namespace app
