#pragma once

#include <string>

#include "engine/smart_card_configuration_item.h"

namespace engine {

// Sets the SSH daemon's password directives by the mode, and restarts the daemon if that changed
// its file. A commented-out directive is activated; a missing one is not added. The controller does
// not create this item.
class SshdConfigurationItem : public SmartCardConfigurationItem {
 public:
  SshdConfigurationItem(platform::Host& host, platform::Preferences& userDefaults,
                        std::string sshdConfigPath = "/etc/ssh/sshd_config");

  void apply(AuthenticationMode authenticationMode) override;

 private:
  // Launches the request to "stop" or "start" the daemon, or logs that it could not.
  std::optional<platform::ChildProcess> changeSshdState(const std::string& action);

  const std::string sshdConfigPath;
};

}  // namespace engine
