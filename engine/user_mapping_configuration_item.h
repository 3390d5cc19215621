#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/smart_card_configuration_item.h"

namespace engine {

// Keeps the card identities of the local accounts in line with the preferences: the local
// administrator gets one for each of Admins, and every other account one of its own. Values that
// are no card identities are never touched. The mapping is the same in both modes.
class UserMappingConfigurationItem : public SmartCardConfigurationItem {
 public:
  UserMappingConfigurationItem(platform::Host& host, platform::Preferences& userDefaults);

  Configuration getConfiguration() const override;
  void apply(AuthenticationMode authenticationMode) override;

 private:
  static constexpr const char* adminsKey = "Admins";
  static constexpr const char* localAdminUsernameKey = "LocalAdminUsername";
  static constexpr const char* nonAdminLocalUsersAttributeKey = "NonAdminLocalUsersAttribute";
  static constexpr std::array reservedUsers = {"daemon", "nobody", "root"};

  // A directory that gave no answer is not the same as a record that lacks the attribute.
  struct Attribute {
    bool readFailed = false;
    std::optional<platform::PropertyList> value = std::nullopt;
  };

  std::optional<platform::ChildProcess> launchDsclCommand(Strings arguments,
                                                          platform::Output output) const;

  // The short names of the accounts to map, in the directory's order.
  Strings getAllUsers() const;

  // The answer to a read, or nothing, with an error logged, if there was none that parses.
  std::optional<platform::PropertyList> getDsclPlistOutput(const Strings& arguments) const;

  Attribute getUserAttribute(const std::string& user, const std::string& key) const;

  // The account's one wanted value, or nothing if a failed read leaves it unknown.
  std::optional<Strings> getNonAdminUserPIVStrings(const std::string& user) const;

  Strings getAdminUsersPIVStrings() const;

  // Launches the edits that leave the account with exactly these card identity values.
  void setUserPIVStrings(const std::string& user, const Strings& pivStrings);
};

}  // namespace engine
