/*
 * Checks how the item brings each account's card identities in line, by the commands it gives to
 * the directory tool and the records they leave. An apply lists the accounts, skips system ones,
 * works out the wanted identities of each other one, reads the current ones and then deletes and
 * merges the difference. The local administrator gets the entries of Admins; others get one
 * identity from their attribute or short name. Some tests put a script before the tool to fail,
 * delay or answer chosen calls.
 */
#include "engine/user_mapping_configuration_item.h"

#include "tests/support/item_test.h"

namespace tests {
namespace {

using testing::UnorderedElementsAre;

class UserMappingTest : public ItemTest<UserMappingConfigurationItem> {
 protected:
  void setAdmins(const PropertyList& admins) {
    mac.writePlist(toolPreferences, {{"LocalAdminUsername", "admin"}, {"Admins", admins}});
  }

  void useRealName() {
    mac.writePlist(toolPreferences, {{"NonAdminLocalUsersAttribute", realNameAttribute}});
  }

  // Runs the shell's `action` first for each directory call whose arguments match the shell's
  // `pattern`. Unless the action exits, the stand-in then answers as usual.
  void interceptDscl(const std::string& pattern, const std::string& action) {
    const std::string standIn = mac.root.resolve("/usr/bin/stand-in");
    if (!std::filesystem::exists(standIn)) {
      std::filesystem::rename(mac.root.resolve("/usr/bin/dscl"), standIn);
    }
    mac.writeScript("/usr/bin/dscl", "case \"$*\" in " + pattern + ") " + action +
                                         ";; esac\nexec \"${0%/*}/stand-in\" \"$@\"");
  }

  // The accounts that an apply handles if the directory lists `listing`.
  Strings accountsHandledFrom(const std::string& listing) {
    mac.write("/usr/bin/dscl.listing", listing);
    // The command is the second argument of a listing; other calls end without an answer or an
    // edit. The listing is used in spite of its status 1.
    interceptDscl("*", R"([ "$2" = -ls ] && cat "$0.listing"; exit 1)");
    Strings accounts;
    for (const std::string& record : apply()) {
      const std::string start = "debug configure non admin user ";
      if (!record.starts_with(start)) continue;
      accounts.push_back(record.substr(start.size(), record.rfind("'s mapping") - start.size()));
    }
    return accounts;
  }
};

TEST_F(UserMappingTest, BringsEachAccountInLineWithExactlyTheNeededCommands) {
  // The empty entry gives no identity, and the repeated one a single merge. X509:a stays, as only
  // identities that begin with "PIV:" are removed.
  mac.writePlist(toolPreferences, {{"LocalAdminUsername", "admin"},
                                   {"Admins", Strings{"Kept", "", "New One", "New One"}},
                                   {"NonAdminLocalUsersAttribute", "Name"}});
  mac.setAccount("admin", {{identitiesAttribute, Strings{"PIV:Gone", "X509:a", "PIV:Kept"}}});
  mac.setAccount("b b", {{"Name", Strings{"Bob"}}, {identitiesAttribute, Strings{"PIV:Bob"}}});

  EXPECT_THAT(apply(), ElementsAre("debug configure admin user admin's mapping",
                                   "info remove PIV:Gone from admin's mapping",
                                   "info add PIV:New One to admin's mapping",
                                   "debug configure non admin user b b's mapping",
                                   "info no changes to b b's mapping"));
  EXPECT_THAT(mac.identitiesOf("admin"), ElementsAre("PIV:Kept", "PIV:New One", "X509:a"));
  EXPECT_THAT(
      mac.readLines("/var/log/dscl.calls"),
      UnorderedElementsAre(
          ".|-ls|/Users", "-plist|.|-read|/Users/admin|dsAttrTypeStandard:AltSecurityIdentities",
          ".|-delete|/Users/admin|dsAttrTypeStandard:AltSecurityIdentities|PIV:Gone",
          ".|-merge|/Users/admin|dsAttrTypeStandard:AltSecurityIdentities|PIV:New One",
          "-plist|.|-read|/Users/b b|Name",
          "-plist|.|-read|/Users/b b|dsAttrTypeStandard:AltSecurityIdentities"));
}

TEST_F(UserMappingTest, AdministratorEndsUpWithTheCardsOfAdmins) {
  struct Case {
    PropertyList admins;
    Strings before;
    Strings after;
  };
  // In turn: a new identity is written decomposed; a stored one that is canonically equal keeps
  // its spelling; case counts; nothing is trimmed or taken for a prefix. "PIV:" alone goes, but a
  // combining mark after the colon makes it another character, so that value stays. Of two
  // canonically equal values only one spelling is deleted. A list with a non-string, or a bare
  // string, counts as no admins.
  const std::vector<Case> cases = {
      {Strings{"\u00E9"}, {}, {"PIV:e\u0301"}},
      {Strings{"e\u0301"}, {"PIV:\u00E9"}, {"PIV:\u00E9"}},
      {Strings{"ann"}, {"PIV:Ann"}, {"PIV:ann"}},
      {Strings{" a ", "PIV:b"}, {}, {"PIV: a ", "PIV:PIV:b"}},
      {Array{}, {"PIV:", "PIV:\u0301", "piv:a"}, {"PIV:\u0301", "piv:a"}},
      {Array{}, {"PIV:\u00E9", "PIV:e\u0301"}, {"PIV:e\u0301"}},
      {Array{"a", std::int64_t{1}}, {"PIV:a"}, {}},
      {"a", {"PIV:a"}, {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.admins.toXml());
    setAdmins(each.admins);
    mac.setAccount("admin", {{identitiesAttribute, each.before}});
    apply(smartCardAndPassword);
    EXPECT_EQ(mac.identitiesOf("admin"), each.after);
  }
}

TEST_F(UserMappingTest, AdministratorsNameIsComparedCanonicallyAndWithCase) {
  mac.setAccount("zo\u00EB");
  mac.writePlist(toolPreferences, {{"LocalAdminUsername", "zoe\u0308"}, {"Admins", Strings{"A"}}});
  apply();
  EXPECT_THAT(mac.identitiesOf("zo\u00EB"), ElementsAre("PIV:A"));
  // With a capital the name no longer matches, so the account is treated as an ordinary one: PIV:A
  // goes and the short name is added, decomposed.
  mac.writePlist(toolPreferences, {{"LocalAdminUsername", "Zo\u00EB"}, {"Admins", Strings{"A"}}});
  apply();
  EXPECT_THAT(mac.identitiesOf("zo\u00EB"), ElementsAre("PIV:zoe\u0308"));
}

TEST_F(UserMappingTest, PreferencesAreReadForEachAccountButAdminsOnce) {
  mac.setAccount("abe");
  mac.setAccount("admin");
  mac.writePlist(toolPreferences, {{"Admins", Strings{"Early"}}});
  mac.writePlist("/usr/bin/dscl.new",
                 {{"Admins", Strings{"Late"}}, {"LocalAdminUsername", "admin"}});
  // The swap happens while abe, listed before admin, is being read. The new LocalAdminUsername is
  // then seen for admin, whereas Admins keeps its first value.
  interceptDscl("*-read*/abe*", "mv \"$0.new\" '" + mac.root.resolve(toolPreferences) + "'");
  apply();
  EXPECT_THAT(mac.identitiesOf("admin"), ElementsAre("PIV:Early"));
}

TEST_F(UserMappingTest, OtherAccountGetsItsAttributeOrElseItsShortName) {
  // Several values are joined by ", ", so two empty ones give a text that is not empty and is
  // used, while a single empty one falls back.
  const std::vector<std::pair<PropertyList, std::string>> cases = {
      {"Ann Lee", "PIV:Ann Lee"},   {Strings{"Lee", "Ann"}, "PIV:Lee, Ann"},
      {Strings{"", ""}, "PIV:, "},  {Strings{""}, "PIV:ann"},
      {Array{}, "PIV:ann"},         {Array{"Ann", std::int64_t{1}}, "PIV:ann"},
      {std::int64_t{1}, "PIV:ann"},
  };
  useRealName();
  for (const auto& [realName, identity] : cases) {
    mac.setAccount("ann", {{realNameAttribute, realName}});
    apply();
    EXPECT_THAT(mac.identitiesOf("ann"), ElementsAre(identity)) << realName.toXml();
  }
}

TEST_F(UserMappingTest, EveryAnswerThatParsesFallsBackToTheShortName) {
  useRealName();
  for (const std::string answer : {"<dict/>", "<array/>"}) {
    mac.setAccount("ann", {{realNameAttribute, "Ann Lee"}});
    interceptDscl("*RealName", "echo '<plist>" + answer + "</plist>'; exit 1");
    EXPECT_THAT(apply(), ElementsAre("debug configure non admin user ann's mapping",
                                     "info add PIV:ann to ann's mapping"));
  }
}

TEST_F(UserMappingTest, EmptyAttributeNameIsStillRead) {
  mac.writePlist(toolPreferences, {{"NonAdminLocalUsersAttribute", ""}});
  mac.setAccount("ann");
  apply();
  EXPECT_THAT(mac.readLines("/var/log/dscl.calls"),
              testing::Contains("-plist|.|-read|/Users/ann|"));
}

TEST_F(UserMappingTest, FailedReadOfTheAttributeLeavesThatAccountUntouched) {
  useRealName();
  mac.setAccount("ann", {{identitiesAttribute, Strings{"PIV:Ann Lee"}}});
  mac.setAccount("bob", {{identitiesAttribute, Strings{"PIV:bob"}}});
  for (const char* failure : {"exit", "echo garbage; exit"}) {
    // Falling back to the short name here would replace the identity PIV:Ann Lee, so without an
    // answer that parses the account is skipped.
    interceptDscl("*/ann*RealName", failure);
    EXPECT_THAT(apply(), ElementsAre("error Could not read dscl output",
                                     "debug configure non admin user bob's mapping",
                                     "info no changes to bob's mapping"));
  }

  // The script deletes itself but still answers the listing; after that the first read for each
  // account cannot be launched.
  interceptDscl("*-ls*", "rm \"$0\"");
  EXPECT_THAT(apply(), ElementsAre("error Could not launch /usr/bin/dscl",
                                   "error Could not launch /usr/bin/dscl"));
  EXPECT_THAT(mac.identitiesOf("ann"), ElementsAre("PIV:Ann Lee"));
}

TEST_F(UserMappingTest, UnusableCurrentValuesLeadToMergesOnly) {
  // A bare string or a list with a non-string counts as no current identities, so nothing is
  // deleted.
  for (const PropertyList& current : Array{"PIV:old", Array{"PIV:old", true}}) {
    mac.setAccount("ann", {{identitiesAttribute, current}});
    EXPECT_THAT(apply(), ElementsAre("debug configure non admin user ann's mapping",
                                     "info add PIV:ann to ann's mapping"));
  }

  mac.setAccount("ann", {{identitiesAttribute, Strings{"PIV:old"}}});
  // Unlike a failed read of the attribute, this one does not stop the account: the merge still
  // runs, and the old value stays.
  interceptDscl("*-read*", "exit");
  EXPECT_THAT(apply(),
              ElementsAre("debug configure non admin user ann's mapping",
                          "error Could not read dscl output", "info add PIV:ann to ann's mapping"));
  EXPECT_THAT(mac.identitiesOf("ann"), ElementsAre("PIV:ann", "PIV:old"));
}

TEST_F(UserMappingTest, ListingSkipsOnlySystemAccounts) {
  // Skipped are names with a leading underscore, daemon, nobody, root and empty lines. Case and
  // spaces count, and an underscore with a combining mark is another character. In the next
  // listing one invalid byte discards ann as well.
  EXPECT_THAT(accountsHandledFrom("zed\n_www\ndaemon\r\nnobody\nroot\n\nRoot\n root\n_\u0301a\na_"),
              ElementsAre("zed", "Root", " root", "_\u0301a", "a_"));
  EXPECT_THAT(accountsHandledFrom("ann\n\xFF\n"), IsEmpty());
  EXPECT_THAT(accountsHandledFrom(""), IsEmpty());
}

TEST_F(UserMappingTest, EditsAreNotAwaited) {
  mac.setAccount("ann");
  // The merge is held until the .go file exists, for about 10 s at most (100 times 0.1 s). If
  // apply waited for it, the identity would already be there at the first check.
  interceptDscl("*-merge*", R"(for _ in $(seq 100); do [ -e "$0.go" ] || sleep 0.1; done)");
  item.apply(smartCardOnly);
  EXPECT_THAT(mac.identitiesOf("ann"), IsEmpty());
  mac.write("/usr/bin/dscl.go", "");
  awaitChildren();
  EXPECT_THAT(mac.identitiesOf("ann"), ElementsAre("PIV:ann"));
}

}  // namespace
}  // namespace tests
