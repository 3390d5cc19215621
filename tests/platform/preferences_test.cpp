/*
 * Tests a preference suite that is looked up in three property list files, and the notices it
 * gives when an observed value changes. Tests write or remove files, run the loop on the fake
 * clock and compare the keys that were notified. Reads consult the files directly, while notices
 * arrive only when the loop runs.
 */
#include "platform/preferences.h"

#include <fstream>

#include "tests/support/host_test.h"

namespace tests {
namespace {

constexpr const char* managed = "/Library/Managed Preferences/suite.plist";
constexpr const char* ofRoot = "/var/root/Library/Preferences/suite.plist";
constexpr const char* local = "/Library/Preferences/suite.plist";

// The suite is opened before a test writes any file, so each test starts without values. Callbacks
// append to one shared list, which keeps their order.
class PreferencesTest : public HostTest {
 protected:
  void observe(const std::string& key) {
    suite->observe(key, [this, key] { notified.push_back(key); });
  }

  // The keys reported in the next 0.3 s.
  Strings notifications() {
    // This is fake time, so the wait costs nothing, but without it no callback would run.
    host.runLoop.runFor(300ms);
    // Emptying the list makes each call give only what is new since the last one.
    return std::exchange(notified, {});
  }

  const std::unique_ptr<Preferences> suite = host.openSuite("suite");
  Strings notified;
};

TEST_F(PreferencesTest, NameMustBeAFileName) {
  EXPECT_FALSE(host.openSuite(""));
  EXPECT_FALSE(host.openSuite("../suite"));
}

TEST_F(PreferencesTest, FirstFileThatHoldsAKeyGivesItsValue) {
  // The array under "mistyped" hides the string in the local file: the first file with the key
  // decides, even if its value has the wrong type.
  mac.writePlist(managed, {{"a", "managed"}, {"mistyped", Array{}}});
  mac.writePlist(ofRoot, {{"a", "root"}, {"b", "root"}});
  mac.writePlist(local, {{"a", "local"}, {"b", "local"}, {"c", "local"}, {"mistyped", "local"}});
  EXPECT_EQ(suite->string("a"), "managed");
  EXPECT_EQ(suite->string("b"), "root");
  EXPECT_EQ(suite->string("c"), "local");
  EXPECT_EQ(suite->string("mistyped"), std::nullopt);
  EXPECT_EQ(suite->string("absent"), std::nullopt);
  EXPECT_FALSE(suite->boolean("absent"));
}

TEST_F(PreferencesTest, ValuesReadAsAdministratorsMeanThem) {
  struct Case {
    PropertyList value;
    bool boolean;
    std::optional<std::string> string;
  };
  // A number is true unless it is zero. Of the strings here YES, tRUe and 1 are true, whatever
  // their case. A boolean or an array has no string form, and 0.0 reads as "0".
  const std::vector<Case> cases = {
      {true, true, std::nullopt},
      {false, false, std::nullopt},
      {std::int64_t{-2}, true, "-2"},
      {std::int64_t{0}, false, "0"},
      {0.5, true, "0.5"},
      {0.0, false, "0"},
      {"YES", true, "YES"},
      {"tRUe", true, "tRUe"},
      {"1", true, "1"},
      {"NO", false, "NO"},
      {"", false, ""},
      {Strings{"YES"}, false, std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.value.toXml());
    // The loop does not run here, so the reads below must notice the rewritten file by themselves.
    mac.writePlist(local, {{"key", each.value}});
    EXPECT_EQ(suite->boolean("key"), each.boolean);
    EXPECT_EQ(suite->string("key"), each.string);
  }
}

TEST_F(PreferencesTest, ObserverHearsOnceOfEachKeyWhoseValueChanged) {
  mac.writePlist(local, {{"a", "1"}, {"b", "1"}});
  observe("a");
  observe("b");
  EXPECT_THAT(notifications(), IsEmpty());

  mac.writePlist(local, {{"a", "2"}, {"b", "1"}, {"unobserved", "1"}});
  EXPECT_THAT(notifications(), ElementsAre("a"));
  // The managed file now wins for both keys. The value of "a" stays 2 and is not reported, while
  // "b" goes from 1 to 2.
  mac.writePlist(managed, {{"a", "2"}, {"b", "2"}});
  EXPECT_THAT(notifications(), ElementsAre("b"));
  // Both values still come from the managed file, so losing the local one changes nothing.
  mac.remove(local);
  EXPECT_THAT(notifications(), IsEmpty());
  mac.remove("/Library");
  EXPECT_THAT(notifications(), ElementsAre("a", "b"));
}

TEST_F(PreferencesTest, RewriteOfTheSameSizeAndTimeIsNoticed) {
  mac.writePlist(local, {{"a", "1"}});
  observe("a");
  const std::string path = mac.root.resolve(local);
  const auto modified = std::filesystem::last_write_time(path);
  // The stream writes into the existing file and closes it at the end of this statement, before
  // the time is set back. Size and modification time then match the old file, and only the content
  // differs.
  std::ofstream(path) << PropertyList(Dictionary{{"a", "2"}}).toXml();
  std::filesystem::last_write_time(path, modified);
  EXPECT_THAT(notifications(), ElementsAre("a"));
}

TEST_F(PreferencesTest, ChangeThatAReadSawIsStillReportedEvenIfUndone) {
  observe("a");
  mac.writePlist(local, {{"a", true}});
  EXPECT_TRUE(suite->boolean("a"));
  mac.remove(local);
  EXPECT_FALSE(suite->boolean("a"));
  mac.writePlist(local, {{"unobserved", true}});
  // The reads above have seen the value change and change back, but they do not call observers
  // themselves. The loop does so later, and once.
  EXPECT_THAT(notified, IsEmpty());
  EXPECT_THAT(notifications(), ElementsAre("a"));
}

TEST_F(PreferencesTest, DamagedFileKeepsLastGoodValues) {
  const std::string whole = PropertyList(Dictionary{{"a", true}}).toXml();
  mac.write(local, whole);
  observe("a");
  // In turn: an empty file, one cut off before its value, a list whose root is no dictionary, and
  // a folder in place of the file.
  const std::vector<std::function<void()>> damages = {
      [&] { mac.write(local, ""); },
      [&] { mac.write(local, whole.substr(0, whole.find("<true/>"))); },
      [&] { mac.write(local, PropertyList(Array{}).toXml()); },
      [&] { mac.remove(local), mac.write(local + "/in a folder"s, ""); },
  };
  for (const auto& damage : damages) {
    damage();
    EXPECT_THAT(notifications(), IsEmpty());
    EXPECT_TRUE(suite->boolean("a"));
    // The damage is logged once, although the file was looked at by both the loop and the read.
    EXPECT_THAT(log.take("preferences"), ElementsAre("error Could not read "s + local));

    // The last damage leaves a folder at this path, which must go before the file can be written.
    // No read or loop comes between the two calls, so the absence goes unseen.
    mac.remove(local);
    mac.write(local, whole);
    EXPECT_THAT(notifications(), IsEmpty());
  }
}

TEST_F(PreferencesTest, OpeningWaitsUntilEveryDamagedFileIsWholeOrGone) {
  mac.write(managed, "");
  mac.write(local, "<plist>");
  // These timers can fire only if openSuite runs the loop while it waits. The managed file is
  // mended at 10 s, but the local one holds the opening up until 20 s.
  const Timer mend = host.runLoop.after(10s, [&] { mac.writePlist(managed, {{"a", true}}); });
  const Timer remove = host.runLoop.after(20s, [&] { mac.remove(local); });

  const auto opened = host.openSuite("suite");

  EXPECT_GE(clock.time, Clock::Time(20s));
  // The fake clock starts at zero, so the opening may lag the last repair by at most 0.3 s.
  EXPECT_LE(clock.time, Clock::Time(20300ms));
  EXPECT_TRUE(opened->boolean("a"));
  EXPECT_THAT(log.take("preferences"),
              ElementsAre("error Could not read "s + managed, "error Could not read "s + local));
}

}  // namespace
}  // namespace tests
