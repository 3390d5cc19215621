/*
 * Drives the run loop on a fake clock that jumps to the next wake-up, so minutes pass at once.
 * Actions note their name and the second at which they ran, and the tests compare that list.
 */
#include "platform/run_loop.h"

#include "tests/support/host_test.h"

namespace tests {
namespace {

class RunLoopTest : public testing::Test {
 protected:
  // An action that notes its name and the second at which it ran.
  std::function<void()> note(const std::string& name) {
    return [this, name] { fired.push_back(name + std::to_string(seconds())); };
  }
  std::int64_t seconds() const { return clock.time.time_since_epoch() / 1s; }

  FakeClock clock;
  RunLoop loop{clock};
  Strings fired;
};

TEST_F(RunLoopTest, TimersFireInOrderUntilInvalidated) {
  Timer repeating = loop.every(2s, note("every"));
  const Timer once = loop.after(3s, note("once"));
  Timer replaced = loop.after(1s, note("replaced"));
  // Assigning over a timer cancels it, so "replaced" does not fire at 1 s. The new one stops the
  // repeating timer at 7 s, after which nothing is left and run() returns.
  replaced = loop.after(7s, [&] { repeating.invalidate(); });
  loop.run();
  EXPECT_THAT(fired, ElementsAre("every2", "once3", "every4", "every6"));
}

TEST_F(RunLoopTest, RepeatingTimerThatWasHeldUpFiresOnce) {
  const Timer repeating = loop.every(10s, note("every"));
  // The clock moves from 1 s to 45 s. The firings due at 10, 20, 30 and 40 s shrink to one at 45,
  // and the next comes at 50, not 55.
  const Timer slow = loop.after(1s, [&] { clock.time += 44s; });
  loop.runFor(60s);
  EXPECT_THAT(fired, ElementsAre("every45", "every50", "every60"));
}

TEST_F(RunLoopTest, ActionMayReplaceItsOwnTimer) {
  Timer timer;
  timer = loop.every(1s, [&, first = note("first")] {
    // This replaces the timer whose action is running. The captured `first` is used afterwards, so
    // the action must outlive its timer until it returns.
    timer = loop.after(5s, note("second"));
    first();
  });
  loop.run();
  EXPECT_THAT(fired, ElementsAre("first1", "second6"));
}

}  // namespace
}  // namespace tests
