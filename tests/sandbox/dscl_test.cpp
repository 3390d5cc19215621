/*
 * Runs the sandbox's dscl as a real child and checks its answers and its edits to account records.
 */
#include "tests/support/host_test.h"

namespace tests {
namespace {

class DsclTest : public HostTest {
 protected:
  ChildProcess dscl(const Strings& arguments) {
    return host.processes.launch("/usr/bin/dscl", arguments, Output::captured).value();
  }
};

TEST_F(DsclTest, MissingAttributeIsAnAnswerAndMissingRecordIsNone) {
  mac.setAccount("ann", {{"other", "value"}});
  // A known record without the attribute gives an empty dictionary, while an unknown record gives
  // no output at all.
  EXPECT_EQ(PropertyList::parse(dscl({"-plist", ".", "-read", "/Users/ann", "a"}).readOutput()),
            PropertyList(Dictionary{}));
  EXPECT_EQ(dscl({"-plist", ".", "-read", "/Users/bob", "a"}).readOutput(), "");
}

TEST_F(DsclTest, SimultaneousEditsOfOneRecordAllTakeEffect) {
  mac.setAccount("ann", {{identitiesAttribute, Strings{"old"}}});
  Strings values;
  for (int i = 10; i < 40; ++i) values.push_back(std::to_string(i));
  // Nothing waits between these launches, so the thirty merges and the deletion can overlap. If
  // two children read the same old record and both wrote it back, one value would be lost.
  for (const auto& value : values) dscl({".", "-merge", "/Users/ann", identitiesAttribute, value});
  dscl({".", "-delete", "/Users/ann", identitiesAttribute, "old"});
  // The record is complete only after the last child has ended.
  awaitChildren();
  EXPECT_EQ(mac.identitiesOf("ann"), values);
}

}  // namespace
}  // namespace tests
