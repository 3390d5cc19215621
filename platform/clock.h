#pragma once

#include <chrono>
#include <thread>

namespace platform {

// Monotonic time: setting the date does not move it.
class Clock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using Time = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;

  virtual Time now() const { return std::chrono::steady_clock::now(); }

  // Returns at once if `time` has passed.
  virtual void sleepUntil(Time time) { std::this_thread::sleep_for(time - now()); }
};

}  // namespace platform
