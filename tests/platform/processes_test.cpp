/*
 * Starts real shell scripts as children and checks their arguments, output, descriptors and
 * collection after they end. Children run in real time while the run loop uses the fake clock, so
 * tests wait for a child to end before they let fake time pass.
 */
#include "platform/processes.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "tests/support/host_test.h"
#include "tests/support/resource_limit.h"

namespace tests {
namespace {

class ProcessesTest : public HostTest {
 protected:
  std::optional<ChildProcess> launch(const Strings& arguments, Output output = Output::captured) {
    return host.processes.launch("/bin/child", arguments, output);
  }

  // For a child that prints its process number.
  pid_t launchForId() { return std::stoi(launch({})->readOutput()); }

  // Does not collect the child.
  static pid_t awaitEnd(pid_t id) {
    siginfo_t ignored{};
    // WNOWAIT leaves the ended child waitable, so the code under test still has it to collect.
    waitid(P_PID, static_cast<id_t>(id), &ignored, WEXITED | WNOWAIT);
    return id;
  }

  // Signal 0 sends nothing and only asks whether the process exists. An ended child still exists
  // until it is collected.
  static bool isCollected(pid_t id) { return kill(id, 0) != 0; }
};

TEST_F(ProcessesTest, ArgumentsArriveUntouched) {
  // printf repeats its format for each argument, so the brackets show where each begins and ends,
  // even an empty one. The exit status of 1 must not cost the output.
  mac.writeScript("/bin/child", R"(printf '<%s>' "$@"; exit 1)");
  EXPECT_EQ(launch({"a b", "", "$(id);*"})->readOutput(), "<a b><><$(id);*>");
  // A C string would end at the NUL and name /Users/root, so the launch is refused.
  EXPECT_FALSE(launch({"/Users/root\0more"s}));
}

TEST_F(ProcessesTest, FailureToStartIsAResult) {
  EXPECT_FALSE(launch({}));
  mac.write("/bin/child", "#!/bin/sh\n# not executable\n");
  EXPECT_FALSE(launch({}));
}

TEST_F(ProcessesTest, ChildInheritsOnlyTheStandardDescriptors) {
  // Opened without O_CLOEXEC, so a plain fork and exec would pass it on.
  const Descriptor handedToUs(open("/dev/null", O_RDONLY));
  Processes processes(mac.root, host.runLoop);
  // The probe itself points descriptor 2 at /dev/null, so 2 is listed in any case. Numbers from 3
  // to 9 would appear only if inherited.
  mac.writeScript("/bin/child",
                  "for n in 2 3 4 5 6 7 8 9; do (: <&$n) 2>/dev/null && echo $n; done");
  // Kept alive so that its output descriptor is open here while the second child starts.
  const auto first = processes.launch("/bin/child", {}, Output::captured);
  const auto second = processes.launch("/bin/child", {}, Output::captured);
  EXPECT_EQ(second->readOutput(), "2\n");
}

TEST_F(ProcessesTest, UnreadOutputNeitherBlocksNorKills) {
  // A million bytes overfill a pipe. With an unread pipe head would hang, with a closed one it
  // would be killed, and in both cases "done" would not be written.
  mac.writeScript("/bin/child", R"(head -c 1000000 /dev/zero && echo done >"$1")");
  launch({mac.root.resolve("/result")}, Output::discarded);
  EXPECT_TRUE(eventually([&] { return mac.read("/result") == "done\n"; }));
}

TEST_F(ProcessesTest, FinishedChildIsCollectedByTheNextLaunchOrTheIdleLoop) {
  mac.writeScript("/bin/child", "echo $$");
  // Nothing is launched after the second child, so only the first has been collected when the
  // checks start.
  const pid_t first = awaitEnd(launchForId());
  const pid_t second = awaitEnd(launchForId());
  EXPECT_TRUE(isCollected(first));
  EXPECT_FALSE(isCollected(second));
  host.runLoop.runFor(1s);
  EXPECT_TRUE(isCollected(second));
}

TEST_F(ProcessesTest, ChildThatRunsLongIsCollectedToo) {
  // exec keeps the process number that was printed. Closing the output lets the read finish at
  // once instead of after 30 s.
  mac.writeScript("/bin/child", "echo $$; exec sleep 30 >&-");
  const pid_t id = launchForId();
  // The child is still running through these 5 s, so the loop must go on looking for its end.
  host.runLoop.runFor(5s);
  kill(id, SIGKILL);
  awaitEnd(id);
  host.runLoop.runFor(1s);
  EXPECT_TRUE(isCollected(id));
}

TEST_F(ProcessesTest, LaunchesLeaveNoDescriptorBehind) {
  mac.writeScript("/bin/child", "");
  // Fifty rounds of each kind would pass 32 open descriptors if either kind left one behind per
  // launch.
  const ResourceLimit descriptors(RLIMIT_NOFILE, 32);
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(launch({}, Output::captured));
    ASSERT_TRUE(launch({}, Output::discarded));
  }
}

}  // namespace
}  // namespace tests
