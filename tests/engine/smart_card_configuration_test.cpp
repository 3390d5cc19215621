/*
 * Runs the controller that applies the items, and checks when it does so and with which mode. Each
 * test prepares files or missing suites, calls start, which makes the initial apply, and then lets
 * the host's run loop run for exact spans. What happened is read from the log, where each apply
 * announces its type first: Change follows an observed key, Scheduled follows the minute.
 */
#include "engine/smart_card_configuration.h"

#include "engine/pam_templates.h"
#include "tests/support/host_test.h"

namespace tests {
namespace {

using namespace engine;

static_assert(authenticationModeFrom(0) == AuthenticationMode::smartCardAndPassword);
static_assert(authenticationModeFrom(1) && rawValue(AuthenticationMode::smartCardOnly) == 1);
static_assert(!authenticationModeFrom(2) && !authenticationModeFrom(-1));

constexpr const char* category = "smartcard configuration";

class ControllerTest : public HostTest {
 protected:
  // The controller is made only here, so that a test can first set up the files and suites it is
  // to find.
  void start() {
    controller.emplace(host, toolIdentifier);
    controller->start();
  }

  // The types of the applies in the coming `duration`.
  Strings appliesIn(Clock::Duration duration) {
    log.records.clear();
    host.runLoop.runFor(duration);
    Strings types;
    for (const LogRecord& record : log.records) {
      // From "Change apply call" this keeps "Change"; records without that text are skipped.
      const size_t end = record.message.find(" apply call");
      if (end != std::string::npos) types.push_back(record.message.substr(0, end));
    }
    return types;
  }

  std::optional<SmartCardConfiguration> controller;
};

TEST_F(ControllerTest, AppliesTheItemsInOrderReadingTheModeForEach) {
  // Enforcement is turned on while the second item is at work.
  mac.writePlist(toolPreferences, {});
  // The mapping item's first directory call moves this file over the smart card preferences, so
  // only the pam item after it sees enforcement.
  mac.writePlist("/usr/bin/dscl.new", {{"enforceSmartCard", true}});
  mac.writeScript("/usr/bin/dscl",
                  "mv \"$0.new\" '" + mac.root.resolve(smartCardPreferences) + "'");
  start();

  Strings records;
  for (const LogRecord& record : log.records) {
    if (record.category != category && record.type != LogType::debug) continue;
    records.push_back(record.category + ": " + record.message);
  }
  EXPECT_THAT(records,
              ElementsAre("smartcard configuration: Initial apply call",
                          "smartcard configuration: apply Smartcardlogin.plist item",
                          "Smartcardlogin.plist: authentication mode\u00A0smartCardAndPassword",
                          "smartcard configuration: apply user mapping item",
                          "user mapping: authentication mode\u00A0smartCardAndPassword",
                          "smartcard configuration: apply pam item",
                          "pam: authentication mode\u00A0smartCardOnly"));
  EXPECT_THAT(appliesIn(3s), ElementsAre("Change"));
}

TEST_F(ControllerTest, RepairsDriftEveryMinute) {
  start();
  for (int minute = 0; minute < 2; ++minute) {
    mac.write("/etc/pam.d/su", "drifted");
    EXPECT_THAT(appliesIn(60s - 1ms), IsEmpty());
    EXPECT_THAT(appliesIn(1ms), ElementsAre("Scheduled"));
    EXPECT_EQ(mac.read("/etc/pam.d/su"), suDefault);
  }
}

TEST_F(ControllerTest, BurstOfChangesGivesOneApplyAndKeepsTheMinutesPace) {
  start();
  for (int second = 0; second < 5; ++second) {
    mac.writePlist(toolPreferences, {{"Admins", Strings{std::to_string(second)}}});
    EXPECT_THAT(appliesIn(1s), IsEmpty());
  }
  // The last change came at 4 s. Nothing is applied up to 5.999 s, the one apply falls by 6.3 s,
  // and the scheduled one still comes at 60 s, since 6.3 + 53.7 = 60: a change does not restart
  // the minute.
  EXPECT_THAT(appliesIn(999ms), IsEmpty());
  EXPECT_THAT(appliesIn(301ms), ElementsAre("Change"));
  EXPECT_THAT(appliesIn(60s - 6300ms), ElementsAre("Scheduled"));
}

TEST_F(ControllerTest, ExactlyFourKeysAreObserved) {
  // A key counts only in its own file, which is why two of them appear under both paths. Seven
  // spans of 3 s make 21 s, so no scheduled apply gets in between.
  const std::vector<std::tuple<const char*, const char*, size_t>> cases = {
      {toolPreferences, "LocalAdminUsername", 0},          {toolPreferences, "enforceSmartCard", 0},
      {toolPreferences, "TrustedAuthorities", 1},          {toolPreferences, "Admins", 1},
      {toolPreferences, "NonAdminLocalUsersAttribute", 1}, {smartCardPreferences, "Admins", 0},
      {smartCardPreferences, "enforceSmartCard", 1},
  };
  start();
  std::map<std::string, Dictionary> files;
  for (const auto& [path, key, applies] : cases) {
    // Each file keeps the keys of earlier cases, so a write differs from the previous one in the
    // new key alone.
    files[path].emplace(key, "value");
    mac.writePlist(path, files[path]);
    EXPECT_EQ(appliesIn(3s), Strings(applies, "Change")) << path << " " << key;
  }
}

TEST_F(ControllerTest, WithoutTheToolsSuiteAppliesDoNothing) {
  host.missingSuites = {toolIdentifier};
  start();
  mac.writePlist(smartCardPreferences, {{"enforceSmartCard", true}});
  host.runLoop.runFor(60s);
  // The smart card suite is still observed, hence the Change record, but no item follows.
  EXPECT_THAT(log.take(category),
              ElementsAre("error Could not observe configuration keys", "info Initial apply call",
                          "info Change apply call", "info Scheduled apply call"));
  EXPECT_THAT(mac.namesIn("/etc/pam.d"), IsEmpty());
}

TEST_F(ControllerTest, WithoutTheSmartCardSuiteNothingIsEnforced) {
  // The file asks for enforcement, but without its suite the mode falls back to
  // smartCardAndPassword, whose login stack is loginDefault.
  host.missingSuites = {"com.apple.security.smartcard"};
  mac.writePlist(smartCardPreferences, {{"enforceSmartCard", true}});
  start();
  EXPECT_THAT(log.take(category),
              ElementsAre("error Could not observe smartcard configuration",
                          "info Initial apply call", "debug apply Smartcardlogin.plist item",
                          "debug apply user mapping item", "debug apply pam item"));
  EXPECT_EQ(mac.read("/etc/pam.d/login"), loginDefault);
}

}  // namespace
}  // namespace tests
