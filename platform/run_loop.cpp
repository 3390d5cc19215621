/*
 * Fires timers in order of their due time and sleeps on the clock in between. The loop holds only
 * weak pointers and each Timer owns its schedule, so dropping a Timer is enough to cancel it.
 */
#include "platform/run_loop.h"

#include <utility>

namespace platform {
namespace {

constexpr Clock::Duration once = Clock::Duration::zero();
constexpr Clock::Time never = Clock::Time::max();

}  // namespace

Timer RunLoop::after(Clock::Duration delay, std::function<void()> action) {
  return add({clock.now() + delay, once, std::move(action)});
}

Timer RunLoop::every(Clock::Duration interval, std::function<void()> action) {
  return add({clock.now() + interval, interval, std::move(action)});
}

void RunLoop::runFor(Clock::Duration duration) {
  const Clock::Time deadline = clock.now() + duration;
  fireTimersDueBy(deadline);
  clock.sleepUntil(deadline);
}

Timer RunLoop::add(Timer::Schedule schedule) {
  // Clears out dropped timers here, so that the list does not grow with every timer ever made.
  std::erase_if(schedules, [](const auto& entry) { return entry.expired(); });
  Timer timer;
  timer.schedule = std::make_shared<Timer::Schedule>(std::move(schedule));
  schedules.push_back(timer.schedule);
  return timer;
}

std::shared_ptr<Timer::Schedule> RunLoop::earliest() const {
  std::shared_ptr<Timer::Schedule> result;
  for (const auto& entry : schedules) {
    const auto schedule = entry.lock();
    // The strict comparison passes over one-time timers that have fired, as their due time is
    // `never`. That is what lets run end.
    if (schedule && schedule->due < (result ? result->due : never)) result = schedule;
  }
  return result;
}

void RunLoop::fireTimersDueBy(Clock::Time deadline) {
  while (const auto next = earliest()) {
    if (next->due > deadline) return;
    clock.sleepUntil(next->due);
    // `next` shares ownership, so the action may drop its own Timer while it runs.
    next->action();
    if (next->interval == once) {
      next->due = never;
    } else {
      // With an interval of 10, a due time of 100 and the clock at 135, three times were missed
      // and the next is 100 + 4 * 10 = 140.
      const auto missed = (clock.now() - next->due) / next->interval;
      next->due += (missed + 1) * next->interval;
    }
  }
}

}  // namespace platform
