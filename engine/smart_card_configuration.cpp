#include "engine/smart_card_configuration.h"

#include <chrono>

#include "engine/pam_configuration_item.h"
#include "engine/smart_card_login_configuration_item.h"
#include "engine/user_mapping_configuration_item.h"

namespace engine {
namespace {

constexpr std::chrono::seconds applyInterval(60);
constexpr std::chrono::seconds changeDelay(2);

}  // namespace

SmartCardConfiguration::SmartCardConfiguration(platform::Host& host, const std::string& suiteName)
    : host(host),
      customLog(host.log("smartcard configuration")),
      smartCardUserDefaults(host.openSuite(smartCardSuiteName)),
      userDefaults(host.openSuite(suiteName)) {
  if (!userDefaults) return;
  items.push_back(std::make_unique<SmartCardLoginConfigurationItem>(host, *userDefaults));
  items.push_back(std::make_unique<UserMappingConfigurationItem>(host, *userDefaults));
  items.push_back(std::make_unique<PamConfigurationItem>(host, *userDefaults));
  for (const auto& item : items) {
    for (const std::string& key : item->configurationKeys) configurationKeys.insert(key);
  }
}

void SmartCardConfiguration::start() {
  const auto observer = [this] { observeValue(); };
  if (userDefaults) {
    for (const std::string& key : configurationKeys) userDefaults->observe(key, observer);
  } else {
    customLog.error("Could not observe configuration keys");
  }
  if (smartCardUserDefaults) {
    smartCardUserDefaults->observe(enforceSmartCardKey, observer);
  } else {
    customLog.error("Could not observe smartcard configuration");
  }

  apply("Initial");
  timer = host.runLoop.every(applyInterval, [this] { apply("Scheduled"); });
}

void SmartCardConfiguration::apply(std::string_view type) {
  customLog.info("%{public}@ apply call", type);
  for (const auto& item : items) {
    customLog.debug("apply %{public}@ item", item->name);
    item->apply(currentMode());
  }
}

void SmartCardConfiguration::observeValue() {
  applyChangesTimer.invalidate();
  applyChangesTimer = host.runLoop.after(changeDelay, [this] { apply("Change"); });
}

AuthenticationMode SmartCardConfiguration::currentMode() const {
  const bool enforced =
      smartCardUserDefaults && smartCardUserDefaults->boolean(enforceSmartCardKey);
  return enforced ? AuthenticationMode::smartCardOnly : AuthenticationMode::smartCardAndPassword;
}

}  // namespace engine
