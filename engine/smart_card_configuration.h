#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/smart_card_configuration_item.h"
#include "platform/host.h"

namespace engine {

// Decides when the items apply and in which mode. Everything happens on the host's run loop, so two
// applies never overlap.
class SmartCardConfiguration {
 public:
  // `suiteName` names the tool's own preference suite. If that does not open, there are no items.
  SmartCardConfiguration(platform::Host& host, const std::string& suiteName);
  SmartCardConfiguration(const SmartCardConfiguration&) = delete;
  SmartCardConfiguration& operator=(const SmartCardConfiguration&) = delete;

  // Applies now. While the run loop runs, applies again every minute, and two seconds after the
  // last of a burst of preference changes. Call it once.
  void start();

  // Applies every item in turn. `type` names the cause for the log.
  void apply(std::string_view type);

 private:
  static constexpr const char* smartCardSuiteName = "com.apple.security.smartcard";
  static constexpr const char* enforceSmartCardKey =
      SmartCardConfigurationItem::enforceSmartCardKey;

  void observeValue();
  AuthenticationMode currentMode() const;

  platform::Host& host;
  const platform::Log customLog;
  const std::unique_ptr<platform::Preferences> smartCardUserDefaults;
  const std::unique_ptr<platform::Preferences> userDefaults;
  std::vector<std::unique_ptr<SmartCardConfigurationItem>> items;
  platform::TextSet configurationKeys;
  platform::Timer timer;
  platform::Timer applyChangesTimer;
};

}  // namespace engine
