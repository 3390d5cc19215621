#include "engine/smart_card_configuration_item.h"

#include <utility>

namespace engine {

SmartCardConfigurationItem::SmartCardConfigurationItem(platform::Host& host,
                                                       platform::Preferences& userDefaults,
                                                       std::string name, Strings configurationKeys)
    : name(std::move(name)),
      configurationKeys(std::move(configurationKeys)),
      host(host),
      userDefaults(userDefaults),
      customLog(host.log(this->name)) {}

void SmartCardConfigurationItem::apply(AuthenticationMode authenticationMode) {
  const std::string noBreakSpace = "\u00A0";
  customLog.debug("%{public}@",
                  "authentication mode" + noBreakSpace + caseName(authenticationMode));
}

std::optional<platform::ChildProcess> SmartCardConfigurationItem::launch(
    const std::string& program, Strings arguments, platform::Output output) const {
  auto child = host.processes.launch(program, std::move(arguments), output);
  if (!child) customLog.error("Could not launch %{public}@", program);
  return child;
}

}  // namespace engine
