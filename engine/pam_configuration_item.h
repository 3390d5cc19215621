#pragma once

#include <string_view>

#include "engine/smart_card_configuration_item.h"

namespace engine {

enum class ManagedPamApplication { login, su, sudo };

// Keeps the PAM stacks of login, su and sudo equal to the templates of the mode.
class PamConfigurationItem : public SmartCardConfigurationItem {
 public:
  PamConfigurationItem(platform::Host& host, platform::Preferences& userDefaults);

  void apply(AuthenticationMode authenticationMode) override;

 private:
  // Writes the application's file only if it differs from `configuration`.
  void setPamConfiguration(ManagedPamApplication application, std::string_view configuration);
};

}  // namespace engine
