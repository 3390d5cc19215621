/*
 * Checks what a log record looks like once written, both in the log file under the temporary root
 * and in the recorded log of the fixture. Values are put into a format, escaped and then read back
 * as whole lines.
 */
#include "platform/log.h"

#include "tests/support/host_test.h"

namespace tests {
namespace {

using LogTest = HostTest;

constexpr const char* logPath = "/var/log/org.smartcardconfig.tool.log";

TEST_F(LogTest, SandboxLogHasOneStampedLinePerRecord) {
  const auto destination = logDestinationFor(mac.root);
  const Log pam(*destination, "pam");
  pam.info("%{public}@ changed", "sudo");
  pam.debug("two");
  pam.error("three");

  const auto line = [](const std::string& rest) {
    return testing::MatchesRegex("20[0-9]{2}-[0-9]{2}-[0-9]{2}T[0-9:]{8}\\.[0-9]{3}Z " + rest);
  };
  EXPECT_THAT(mac.readLines(logPath),
              ElementsAre(line("info org.smartcardconfig.tool \\[pam\\] sudo changed"),
                          line("debug org.smartcardconfig.tool \\[pam\\] two"),
                          line("error org.smartcardconfig.tool \\[pam\\] three")));
}

TEST_F(LogTest, ValueIsNoFormatAndCannotForgeARecord) {
  host.log("pam").info("<%{public}@>", "%s%n %{public}@ \u00E9\n\r\x1B\x7F\0\xC2\x9B\u2028"s);
  EXPECT_THAT(log.take("pam"), ElementsAre("info <%s%n %{public}@ \u00E9"
                                           "\\u000A\\u000D\\u001B\\u007F\\u0000\\u009B\\u2028>"));
}

TEST_F(LogTest, RecordThatCannotBeWrittenIsDropped) {
  const auto destination = logDestinationFor(mac.root);
  const Log pam(*destination, "pam");
  // With a plain file at /var/log the log file cannot be made. The same Log object must work again
  // once that is gone, so a failure may not be remembered.
  mac.write("/var/log", "a file in the folder's place");
  pam.info("lost");
  mac.remove("/var/log");
  pam.info("kept");
  EXPECT_THAT(mac.readLines(logPath), ElementsAre(testing::EndsWith("kept")));
}

}  // namespace
}  // namespace tests
