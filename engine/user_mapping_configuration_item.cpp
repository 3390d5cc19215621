#include "engine/user_mapping_configuration_item.h"

#include <algorithm>
#include <utility>

#include "engine/card_identity.h"

namespace engine {
namespace {

using platform::Output;
using platform::PropertyList;
using platform::TextSet;

std::string recordPath(const std::string& user) { return "/Users/" + user; }

std::string mappingOf(const std::string& user) { return user + "'s mapping"; }

// Empty if the value is neither a string nor a list of strings.
std::string identityText(const std::optional<PropertyList>& value) {
  if (!value) return "";
  if (const auto* text = value->as<std::string>()) return *text;
  return platform::joined(value->asStrings().value_or(Strings()), ", ");
}

TextSet cardIdentitiesIn(const std::optional<PropertyList>& value) {
  TextSet identities;
  if (!value) return identities;
  for (const std::string& text : value->asStrings().value_or(Strings())) {
    if (platform::hasPrefix(text, pivPrefix)) identities.insert(text);
  }
  return identities;
}

}  // namespace

UserMappingConfigurationItem::UserMappingConfigurationItem(platform::Host& host,
                                                           platform::Preferences& userDefaults)
    : SmartCardConfigurationItem(host, userDefaults, "user mapping",
                                 {adminsKey, nonAdminLocalUsersAttributeKey}) {}

Configuration UserMappingConfigurationItem::getConfiguration() const {
  Configuration configuration;
  if (auto admins = userDefaults.strings(adminsKey)) {
    configuration.emplace(adminsKey, std::move(*admins));
  }
  for (const char* key : {localAdminUsernameKey, nonAdminLocalUsersAttributeKey}) {
    if (auto text = userDefaults.string(key)) configuration.emplace(key, std::move(*text));
  }
  return configuration;
}

void UserMappingConfigurationItem::apply(AuthenticationMode authenticationMode) {
  SmartCardConfigurationItem::apply(authenticationMode);
  const Strings adminPIVStrings = getAdminUsersPIVStrings();
  for (const std::string& user : getAllUsers()) {
    const Configuration configuration = getConfiguration();
    const auto* localAdmin = valueIn<std::string>(configuration, localAdminUsernameKey);
    if (localAdmin && platform::equivalent(user, *localAdmin)) {
      customLog.debug("%{public}@", "configure admin user " + mappingOf(user));
      setUserPIVStrings(user, adminPIVStrings);
    } else if (const auto pivStrings = getNonAdminUserPIVStrings(user)) {
      customLog.debug("%{public}@", "configure non admin user " + mappingOf(user));
      setUserPIVStrings(user, *pivStrings);
    }
  }
}

std::optional<platform::ChildProcess> UserMappingConfigurationItem::launchDsclCommand(
    Strings arguments, Output output) const {
  return launch("/usr/bin/dscl", std::move(arguments), output);
}

Strings UserMappingConfigurationItem::getAllUsers() const {
  const auto dscl = launchDsclCommand({".", "-ls", "/Users"}, Output::captured);
  if (!dscl) return {};
  const std::string listing = dscl->readOutput();
  if (!platform::isValidUtf8(listing)) return {};

  Strings users = platform::lines(listing);
  std::erase_if(users, [](const std::string& user) {
    const auto isUser = [&](const char* reserved) { return platform::equivalent(user, reserved); };
    return user.empty() || platform::hasPrefix(user, "_") ||
           std::any_of(reservedUsers.begin(), reservedUsers.end(), isUser);
  });
  return users;
}

std::optional<PropertyList> UserMappingConfigurationItem::getDsclPlistOutput(
    const Strings& arguments) const {
  Strings command = {"-plist", ".", "-read"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const auto dscl = launchDsclCommand(std::move(command), Output::captured);
  if (!dscl) return std::nullopt;
  std::optional<PropertyList> answer = PropertyList::parse(dscl->readOutput());
  if (!answer) customLog.error("Could not read dscl output");
  return answer;
}

UserMappingConfigurationItem::Attribute UserMappingConfigurationItem::getUserAttribute(
    const std::string& user, const std::string& key) const {
  const std::optional<PropertyList> answer = getDsclPlistOutput({recordPath(user), key});
  if (!answer) return {.readFailed = true};
  if (const PropertyList* value = answer->find(key)) return {.value = *value};
  return {};
}

std::optional<Strings> UserMappingConfigurationItem::getNonAdminUserPIVStrings(
    const std::string& user) const {
  const Configuration configuration = getConfiguration();
  std::string identity;
  if (const auto* key = valueIn<std::string>(configuration, nonAdminLocalUsersAttributeKey)) {
    const Attribute attribute = getUserAttribute(user, *key);
    // Falling back to the short name here would let one hiccup of the directory remove the
    // user's card and admit another.
    if (attribute.readFailed) return std::nullopt;
    identity = identityText(attribute.value);
  }
  return Strings{pivPrefix + (identity.empty() ? user : identity)};
}

Strings UserMappingConfigurationItem::getAdminUsersPIVStrings() const {
  const Configuration configuration = getConfiguration();
  Strings pivStrings;
  if (const auto* admins = valueIn<Strings>(configuration, adminsKey)) {
    for (const std::string& admin : *admins) {
      if (!admin.empty()) pivStrings.push_back(pivPrefix + admin);
    }
  }
  return pivStrings;
}

void UserMappingConfigurationItem::setUserPIVStrings(const std::string& user,
                                                     const Strings& pivStrings) {
  TextSet wanted;
  for (const std::string& value : pivStrings) wanted.insert(platform::decomposed(value));
  // After a failed read this is empty: nothing is removed, and merging a value again is harmless.
  const TextSet current = cardIdentitiesIn(getUserAttribute(user, altSecurityIdentitiesKey).value);
  const Strings removals = current.without(wanted);
  const Strings additions = wanted.without(current);

  // An edit is never awaited, so a failed one shows up as the same difference next time.
  const auto edit = [&](const char* command, const std::string& value) {
    launchDsclCommand({".", command, recordPath(user), altSecurityIdentitiesKey, value},
                      Output::discarded);
  };
  for (const std::string& value : removals) {
    customLog.info("%{public}@", "remove " + value + " from " + mappingOf(user));
    edit("-delete", value);
  }
  for (const std::string& value : additions) {
    customLog.info("%{public}@", "add " + value + " to " + mappingOf(user));
    edit("-merge", value);
  }
  if (removals.empty() && additions.empty()) {
    customLog.info("%{public}@", "no changes to " + mappingOf(user));
  }
}

}  // namespace engine
