#pragma once

#include "engine/smart_card_configuration_item.h"

namespace engine {

// Writes the file that tells macOS which authorities to trust and how a card maps to an account.
// The file is the same in both modes, and is replaced at every apply.
class SmartCardLoginConfigurationItem : public SmartCardConfigurationItem {
 public:
  SmartCardLoginConfigurationItem(platform::Host& host, platform::Preferences& userDefaults);

  Configuration getConfiguration() const override;
  void apply(AuthenticationMode authenticationMode) override;

 private:
  static constexpr const char* trustedAuthoritiesKey = "TrustedAuthorities";
  static constexpr const char* plistPath = "/etc/SmartcardLogin.plist";
};

}  // namespace engine
