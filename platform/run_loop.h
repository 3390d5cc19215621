#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/clock.h"

namespace platform {

// Owns one scheduled action, which stops firing when its timer is invalidated, assigned to or
// destroyed. The action itself may do any of these.
class [[nodiscard]] Timer {
 public:
  Timer() = default;
  Timer(Timer&&) = default;
  Timer& operator=(Timer&&) = default;

  void invalidate() { schedule.reset(); }

 private:
  friend class RunLoop;

  struct Schedule {
    Clock::Time due;
    Clock::Duration interval;  // Zero if the action runs only once.
    std::function<void()> action;
  };

  std::shared_ptr<Schedule> schedule;
};

// Runs the actions of timers, one at a time and earliest first, on the tool's only thread.
class RunLoop {
 public:
  explicit RunLoop(Clock& clock) : clock(clock) {}

  Timer after(Clock::Duration delay, std::function<void()> action);

  // A timer that was held up past several of its times fires once, then keeps its old pace.
  Timer every(Clock::Duration interval, std::function<void()> action);

  // Runs until no timer is left.
  void run() { fireTimersDueBy(Clock::Time::max()); }

  void runFor(Clock::Duration duration);

 private:
  Timer add(Timer::Schedule schedule);
  std::shared_ptr<Timer::Schedule> earliest() const;
  void fireTimersDueBy(Clock::Time deadline);

  Clock& clock;
  std::vector<std::weak_ptr<Timer::Schedule>> schedules;
};

}  // namespace platform
