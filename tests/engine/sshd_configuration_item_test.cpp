/*
 * Checks how the item edits the ssh daemon's configuration and when it restarts the daemon. An
 * apply reads the file, sets the directives it recognises to suit the mode, writes the file if the
 * text has changed, and then has launchctl stop and start the daemon. A failure ends the apply
 * before the next step, and the list of launchctl calls shows whether a restart was tried.
 */
#include "engine/sshd_configuration_item.h"

#include "tests/support/item_test.h"
#include "tests/support/resource_limit.h"

namespace tests {
namespace {

using SshdItemTest = ItemTest<SshdConfigurationItem>;

constexpr const char* path = "/etc/ssh/sshd_config";
constexpr const char* calls = "/var/log/launchctl.calls";

TEST_F(SshdItemTest, DirectivesFollowTheModeAndTheDaemonRestartsOnlyOnAChange) {
  mac.write(path,
            "# \u00E9\n#PasswordAuthentication yes\nPort 22\n"
            "ChallengeResponseAuthentication\tyes  \n\n \n  UsePAM yes\n");
  EXPECT_THAT(apply(smartCardOnly),
              ElementsAre("info sshd configuration changed", "info sshd restarted"));
  // A directive loses its "#" and takes along the blank space and empty lines after it, up to the
  // line break before the next text or, as in the last case below, to the end of the file.
  EXPECT_EQ(mac.read(path),
            "# \u00E9\nPasswordAuthentication no\nPort 22\n"
            "ChallengeResponseAuthentication no\n  UsePAM yes\n");

  EXPECT_THAT(apply(smartCardOnly), ElementsAre("info sshd configuration has not changed"));
  EXPECT_THAT(mac.readLines(calls), ElementsAre("stop|com.openssh.sshd", "start|com.openssh.sshd"));

  mac.write(path, "#  PasswordAuthentication no\n");
  apply(smartCardAndPassword);
  EXPECT_EQ(mac.read(path), "PasswordAuthentication yes");
}

TEST_F(SshdItemTest, LookalikeLinesAreLeftAlone) {
  // What spoils the match, line by line: a leading space without "#", lower case, a value other
  // than yes or no, text after the value, a second "#".
  mac.write(path,
            " PasswordAuthentication yes\n"
            "passwordauthentication yes\n"
            "PasswordAuthentication maybe\n"
            "PasswordAuthentication yes # why\n"
            "##PasswordAuthentication yes\n");
  EXPECT_THAT(apply(), ElementsAre("info sshd configuration has not changed"));
}

TEST_F(SshdItemTest, WorksOnThePathItIsGiven) {
  mac.write("/etc/other", "PasswordAuthentication yes");
  SshdConfigurationItem(host, *suite, "/etc/other").apply(smartCardOnly);
  EXPECT_EQ(mac.read("/etc/other"), "PasswordAuthentication no");
  EXPECT_THAT(log.take("sshd"), testing::Contains("info sshd restarted"));
}

TEST_F(SshdItemTest, StartWaitsForASlowStop) {
  mac.write(path, "PasswordAuthentication yes");
  // Only stop sleeps, so a start that did not wait for it would be noted first.
  mac.writeScript("/bin/launchctl", R"([ "$1" = start ] || sleep 0.3; echo "$1" >>"$0.order")");
  apply();
  EXPECT_THAT(mac.readLines("/bin/launchctl.order"), ElementsAre("stop", "start"));
}

TEST_F(SshdItemTest, FailureEndsTheApplyWithOneErrorAndNoRestart) {
  EXPECT_THAT(apply(), ElementsAre("error Could not read sshd configuration"));
  mac.write(path, "PasswordAuthentication yes\n\xFF");
  EXPECT_THAT(apply(), ElementsAre("error Could not read sshd configuration"));
  mac.write(path, "");
  EXPECT_THAT(apply(),
              ElementsAre("error Empty configuration. Did not replace /etc/ssh/sshd_config."));

  mac.write(path, "PasswordAuthentication yes");
  Strings records;
  {
    // The new text has 25 bytes, so a file size limit of 4 makes the write fail.
    const ResourceLimit room(RLIMIT_FSIZE, 4);
    records = apply();
  }
  EXPECT_THAT(records, ElementsAre("error Could not write /etc/ssh/sshd_config"));
  EXPECT_EQ(mac.read(calls), "");
}

TEST_F(SshdItemTest, RestartThatCouldNotBeLaunchedIsNotReportedAsDone) {
  mac.write(path, "PasswordAuthentication yes");
  mac.remove("/bin/launchctl");
  EXPECT_THAT(apply(), ElementsAre("info sshd configuration changed",
                                   "error Could not launch /bin/launchctl"));
}

}  // namespace
}  // namespace tests
