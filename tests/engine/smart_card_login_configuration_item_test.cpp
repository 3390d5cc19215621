/*
 * Checks the login plist byte by byte against one built here from the mapping and, where it is
 * well typed, the list of authorities.
 */
#include "engine/smart_card_login_configuration_item.h"

#include "tests/support/item_test.h"

namespace tests {
namespace {

using LoginItemTest = ItemTest<SmartCardLoginConfigurationItem>;

TEST_F(LoginItemTest, FileHoldsTheMappingAndOnlyAWellTypedListOfAuthorities) {
  const Dictionary mapping = {{"fields", Strings{"Common Name"}},
                              {"formatString", "PIV:$1"},
                              {"dsAttributeString", "dsAttrTypeStandard:AltSecurityIdentities"}};
  // The list is copied as it stands, with its order and duplicates, and even when empty. One
  // element that is not a string, or a bare string instead of a list, leaves the key out.
  const std::vector<std::pair<Dictionary, bool>> cases = {
      {{{"TrustedAuthorities", Strings{"B", " \u00E9&", "B"}}}, true},
      {{}, false},
      {{{"TrustedAuthorities", Array{}}}, true},
      {{{"TrustedAuthorities", Array{"A", std::int64_t{1}}}}, false},
      {{{"TrustedAuthorities", "A"}}, false},
  };
  for (const auto& [preferences, isCopied] : cases) {
    mac.writePlist(toolPreferences, preferences);
    Dictionary expected = isCopied ? preferences : Dictionary();
    expected.emplace("AttributeMapping", mapping);
    // The mode makes no difference, and the file is reported as updated even if its content stays
    // the same.
    for (const auto mode : {smartCardOnly, smartCardAndPassword}) {
      EXPECT_THAT(apply(mode), ElementsAre("info /etc/SmartcardLogin.plist updated"));
      EXPECT_EQ(mac.read("/etc/SmartcardLogin.plist"), PropertyList(expected).toXml());
    }
  }
}

TEST_F(LoginItemTest, FailedWriteIsLogged) {
  mac.remove("/etc");
  EXPECT_THAT(apply(), ElementsAre("error Could not update /etc/SmartcardLogin.plist"));
}

}  // namespace
}  // namespace tests
