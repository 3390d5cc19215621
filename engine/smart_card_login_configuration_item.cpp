#include "engine/smart_card_login_configuration_item.h"

#include <utility>

#include "engine/card_identity.h"

namespace engine {
namespace {

using platform::PropertyList;

PropertyList::Dictionary defaultPlistContent() {
  const PropertyList::Dictionary attributeMapping = {
      {"fields", Strings{"Common Name"}},
      {"formatString", std::string(pivPrefix) + "$1"},
      {"dsAttributeString", altSecurityIdentitiesKey},
  };
  return {{"AttributeMapping", attributeMapping}};
}

}  // namespace

SmartCardLoginConfigurationItem::SmartCardLoginConfigurationItem(
    platform::Host& host, platform::Preferences& userDefaults)
    : SmartCardConfigurationItem(host, userDefaults, "Smartcardlogin.plist",
                                 {trustedAuthoritiesKey}) {}

Configuration SmartCardLoginConfigurationItem::getConfiguration() const {
  Configuration configuration;
  if (auto authorities = userDefaults.strings(trustedAuthoritiesKey)) {
    configuration.emplace(trustedAuthoritiesKey, std::move(*authorities));
  }
  return configuration;
}

void SmartCardLoginConfigurationItem::apply(AuthenticationMode authenticationMode) {
  SmartCardConfigurationItem::apply(authenticationMode);
  PropertyList::Dictionary content = defaultPlistContent();
  const Configuration configuration = getConfiguration();
  if (const auto* authorities = valueIn<Strings>(configuration, trustedAuthoritiesKey)) {
    content.emplace(trustedAuthoritiesKey, *authorities);
  }

  const std::string xml = PropertyList(std::move(content)).toXml();
  const std::error_code error = host.files.writeAtomically(plistPath, xml);
  if (error) {
    customLog.error("Could not update %{public}@", plistPath);
  } else {
    customLog.info("%{public}@ updated", plistPath);
  }
}

}  // namespace engine
