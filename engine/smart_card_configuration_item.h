#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/authentication_mode.h"
#include "platform/host.h"

namespace engine {

using platform::Strings;

// An item's preferences by key. A key is present only if it is set and of the expected type.
using Configuration = std::map<std::string, std::variant<std::string, Strings>>;

// The T under `key`, or null.
template <typename T>
const T* valueIn(const Configuration& configuration, const std::string& key) {
  const auto entry = configuration.find(key);
  return entry == configuration.end() ? nullptr : std::get_if<T>(&entry->second);
}

// Keeps one piece of the system in line with the preferences and the mode. An item remembers
// nothing between applies, so whatever failed is tried again at the next.
class SmartCardConfigurationItem {
 public:
  static constexpr const char* enforceSmartCardKey = "enforceSmartCard";

  SmartCardConfigurationItem(platform::Host& host, platform::Preferences& userDefaults,
                             std::string name, Strings configurationKeys);
  virtual ~SmartCardConfigurationItem() = default;

  // Read afresh at every call.
  virtual Configuration getConfiguration() const { return {}; }

  // Logs the mode, and every override calls it first. Failures go to the log, never to the caller.
  virtual void apply(AuthenticationMode authenticationMode);

  // Also the category of the item's log.
  const std::string name;

  // The keys of the tool's suite whose change calls for an apply.
  const Strings configurationKeys;

 protected:
  // Starts a program, or logs that it could not.
  std::optional<platform::ChildProcess> launch(const std::string& program, Strings arguments,
                                               platform::Output output) const;

  platform::Host& host;
  platform::Preferences& userDefaults;
  const platform::Log customLog;
};

}  // namespace engine
