/*
 * Runs the built executable as a child process and judges it by its exit status, its output and
 * the files it leaves in the sandbox. Most tests prepare preferences and accounts, call start, and
 * poll the log until the expected number of applies has ended before they compare files. Log
 * counts are totals, so a test that restarts the tool clears the log first. Directory edits may
 * end after their apply, so identities are polled for separately.
 */
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "engine/pam_templates.h"
#include "tests/support/host_test.h"

namespace tests {
namespace {

using namespace engine;

// The real executable, on the real clock, with a pretend Mac as its root.
class ToolTest : public testing::Test {
 protected:
  // A tool that a test leaves running is ended here, with the checks of stop; awaitStatus sets
  // tool to 0 once there is nothing left to end.
  ~ToolTest() override {
    if (tool > 0) stop();
  }

  void start(Strings arguments = {"run"}) {
    arguments.insert(arguments.begin(), TOOL_PATH);
    std::vector<char*> argv;
    // The pointers lead into arguments, which must not change from here until execv.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    tool = fork();
    if (tool < 0) throw std::system_error(lastError(), "fork");
    if (tool > 0) return;
    if (chdir(mac.workingDirectory.c_str()) == 0) {
      // The output goes into the sandbox root, where mac.read finds it, and creat empties what an
      // earlier start left.
      dup2(creat("mac-root/stdout", 0600), STDOUT_FILENO);
      dup2(creat("mac-root/stderr", 0600), STDERR_FILENO);
      execv(argv[0], argv.data());
    }
    // _exit skips the exit handlers and stream buffers that the child has copied from the test
    // program.
    _exit(127);
  }

  int awaitStatus() {
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child runs. If time runs out the child is killed, so
    // the status tells of SIGKILL and the callers' checks fail.
    if (!eventually([&] { return waitpid(tool, &status, WNOHANG) != 0; })) {
      kill(tool, SIGKILL);
      waitpid(tool, &status, 0);
    }
    tool = 0;
    EXPECT_EQ(mac.read("/stderr"), "");
    return status;
  }

  // The tool must have been running, and silent, all along.
  void stop() {
    kill(tool, SIGTERM);
    const int status = awaitStatus();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(mac.read("/stdout"), "");
  }

  size_t linesWith(const std::string& text, const std::string& path = logPath) const {
    const Strings lines = mac.readLines(path);
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), testing::Matches(testing::HasSubstr(text))));
  }

  // An apply ends with its verdict on sudo.
  bool awaitApplies(size_t count) const {
    // The text fits both "changed" and "has not changed", so an apply adds one such line whether
    // or not it had to write sudo.
    return eventually([&] { return linesWith("] sudo pam configuration") == count; });
  }

  bool awaitIdentities(const std::string& user, const Strings& identities) const {
    return eventually([&] { return mac.identitiesOf(user) == identities; });
  }

  Strings stacks() const {
    return {mac.read("/etc/pam.d/login"), mac.read("/etc/pam.d/su"), mac.read("/etc/pam.d/sudo")};
  }

  // The two files change one right after the other, and the tests count on a single apply for
  // both.
  void setPolicy(bool enforced, const std::string& admin) const {
    mac.writePlist(smartCardPreferences, {{"enforceSmartCard", enforced}});
    mac.writePlist(toolPreferences, {{"LocalAdminUsername", "admin"},
                                     {"Admins", Strings{admin}},
                                     {"TrustedAuthorities", Strings{"Our Authority"}}});
  }

  static constexpr const char* logPath = "/var/log/org.smartcardconfig.tool.log";
  PretendMac mac;
  pid_t tool = 0;
};

const auto enforcing = ElementsAre(loginSmartCardOnly, suSmartCardOnly, sudoSmartCardOnly);
const auto notEnforcing = ElementsAre(loginDefault, suDefault, sudoDefault);

TEST_F(ToolTest, CommandLineTextsAndStatuses) {
  const std::string usage =
      "OVERVIEW: Smartcard configuration tool for local users\n"
      "\n"
      "USAGE: smartcard-config <command> <options>\n"
      "\n"
      "SUBCOMMANDS:\n"
      "  run                     Observe and apply the settings\n"
      "  status                  Show the smart card configuration status\n";
  const std::string expected = "expected arguments: run, status\n";
  // Words are judged from left to right: help after a known command ends the parsing, so "more"
  // goes unnoticed, whereas in "status run -h" the surplus "run" fails before -h is reached. Of
  // "--help=a=b" the message names only the part before the first "=".
  const std::vector<std::tuple<Strings, int, std::string>> cases = {
      {{}, 0, usage},
      {{"--help"}, 0, usage},
      {{"-h", "run"}, 0, usage},
      {{"run", "-help", "more"}, 0, "OVERVIEW: Observe and apply the settings\n"},
      {{"status", "-h"}, 0, "OVERVIEW: Show the smart card configuration status\n"},
      {{"status"}, 0, "status\n"},
      {{"RUN", "--help"}, 64, expected},
      {{"run=1"}, 64, expected},
      {{""}, 64, expected},
      {{"--help=a=b"}, 64, "unknown option --help; use --help to list available options\n"},
      {{"-H"}, 64, "unknown option -H; use --help to list available options\n"},
      {{"run", "--"}, 64, "unknown option --; use --help to list available options\n"},
      {{"status", "run", "-h"},
       64,
       "unexpected argument run; use --help to list available arguments\n"},
  };
  for (const auto& [arguments, exitStatus, output] : cases) {
    SCOPED_TRACE(joined(arguments, " "));
    start(arguments);
    const int status = awaitStatus();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exitStatus) << status;
    EXPECT_EQ(mac.read("/stdout"), output);
  }
  EXPECT_EQ(mac.read(logPath), "") << "the engine was started";
}

TEST_F(ToolTest, FirstApplyBringsADriftedMacInLineAndASecondChangesNothing) {
  setPolicy(true, "Ada");
  mac.write("/etc/pam.d/sudo", "auth sufficient pam_permit.so\n");
  mac.setAccount("admin", {{identitiesAttribute, Strings{"PIV:Former", "X509:kept"}}});
  mac.setAccount("bob");
  start();
  ASSERT_TRUE(awaitApplies(1));
  // The edits have to be done before stop, or the second run would still find something to change.
  ASSERT_TRUE(awaitIdentities("admin", {"PIV:Ada", "X509:kept"}));
  ASSERT_TRUE(awaitIdentities("bob", {"PIV:bob"}));
  EXPECT_THAT(stacks(), enforcing);
  EXPECT_EQ(linesWith("Our Authority", "/etc/SmartcardLogin.plist"), 1U);
  stop();

  mac.remove("/var/log");
  start();
  ASSERT_TRUE(awaitApplies(1));
  EXPECT_EQ(linesWith("pam configuration has not changed"), 3U);
  EXPECT_EQ(linesWith("no changes to"), 2U);
  EXPECT_EQ(mac.readLines("/var/log/dscl.calls").size(), 3U) << "one listing and two reads";
}

TEST_F(ToolTest, ChangeOfPreferencesIsAppliedAndCanBeTakenBack) {
  setPolicy(false, "Ada");
  mac.setAccount("admin", {{identitiesAttribute, Strings{"PIV:Ada"}}});
  start();
  ASSERT_TRUE(awaitApplies(1));

  setPolicy(true, "Grace");
  ASSERT_TRUE(awaitApplies(2));
  EXPECT_THAT(stacks(), enforcing);
  EXPECT_TRUE(awaitIdentities("admin", {"PIV:Grace"}));

  setPolicy(false, "Ada");
  ASSERT_TRUE(awaitApplies(3));
  EXPECT_THAT(stacks(), notEnforcing);
  EXPECT_TRUE(awaitIdentities("admin", {"PIV:Ada"}));
}

TEST_F(ToolTest, DamagedPreferencesChangeNothingUntilTheyAreWhole) {
  mac.setAccount("admin", {{identitiesAttribute, Strings{"PIV:Ada"}}});
  mac.write(smartCardPreferences, "<plist><dict>");
  mac.write(toolPreferences, "");
  start();
  ASSERT_TRUE(eventually([&] { return linesWith("[preferences]") > 0; }));
  mac.writePlist(smartCardPreferences, {{"enforceSmartCard", false}});
  ASSERT_TRUE(eventually([&] { return linesWith("[preferences]") == 2; }));
  EXPECT_EQ(linesWith("apply call"), 0U);

  setPolicy(false, "Ada");
  ASSERT_TRUE(awaitApplies(1));

  // An emptied file does not wipe the settings read before: Ada's card is still the wanted one, so
  // the mapping stays unchanged in both applies, while enforcement follows the other file.
  mac.write(toolPreferences, "");
  mac.writePlist(smartCardPreferences, {{"enforceSmartCard", true}});
  ASSERT_TRUE(awaitApplies(2));
  EXPECT_THAT(stacks(), enforcing);
  EXPECT_EQ(linesWith("no changes to admin's mapping"), 2U);
}

TEST_F(ToolTest, StacksAreEnforcedWithoutTheDirectoryTool) {
  setPolicy(true, "Ada");
  mac.remove("/usr/bin/dscl");
  start();
  // User mapping comes before pam in an apply; its failed launch costs one error and does not keep
  // pam from running.
  ASSERT_TRUE(awaitApplies(1));
  EXPECT_THAT(stacks(), enforcing);
  EXPECT_EQ(
      linesWith("error org.smartcardconfig.tool [user mapping] Could not launch /usr/bin/dscl"),
      1U);
}

}  // namespace
}  // namespace tests
