#include "engine/sshd_configuration_item.h"

#include <utility>

namespace engine {
namespace {

constexpr const char* passwordDirective =
    R"(^(?:#\s*)?(PasswordAuthentication|ChallengeResponseAuthentication)\s+(yes|no)\s*$)";

}  // namespace

SshdConfigurationItem::SshdConfigurationItem(platform::Host& host,
                                             platform::Preferences& userDefaults,
                                             std::string sshdConfigPath)
    : SmartCardConfigurationItem(host, userDefaults, "sshd", {}),
      sshdConfigPath(std::move(sshdConfigPath)) {}

void SshdConfigurationItem::apply(AuthenticationMode authenticationMode) {
  SmartCardConfigurationItem::apply(authenticationMode);
  const std::optional<std::string> current = host.files.readText(sshdConfigPath);
  if (!current) {
    customLog.error("Could not read sshd configuration");
    return;
  }

  const char* replacement =
      authenticationMode == AuthenticationMode::smartCardOnly ? "$1 no" : "$1 yes";
  const auto wanted = platform::replacingMatches(*current, passwordDirective, replacement);
  if (!wanted || wanted->empty()) {
    customLog.error("Empty configuration. Did not replace %{public}@.", sshdConfigPath);
    return;
  }
  if (*wanted == *current) {
    customLog.info("sshd configuration has not changed");
    return;
  }
  const std::error_code error = host.files.writeAtomically(sshdConfigPath, *wanted);
  if (error) {
    customLog.error("Could not write %{public}@", sshdConfigPath);
    return;
  }
  customLog.info("sshd configuration changed");

  const auto stop = changeSshdState("stop");
  if (!stop) return;
  // A stop that overtook the start would leave the daemon down.
  stop->wait();
  if (changeSshdState("start")) customLog.info("sshd restarted");
}

std::optional<platform::ChildProcess> SshdConfigurationItem::changeSshdState(
    const std::string& action) {
  return launch("/bin/launchctl", {action, "com.openssh.sshd"}, platform::Output::inherited);
}

}  // namespace engine
