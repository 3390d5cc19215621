#pragma once

#include "engine/authentication_mode.h"
#include "tests/support/host_test.h"

namespace tests {

using namespace engine;
inline constexpr auto smartCardOnly = AuthenticationMode::smartCardOnly;
inline constexpr auto smartCardAndPassword = AuthenticationMode::smartCardAndPassword;

template <typename Item>
class ItemTest : public HostTest {
 protected:
  // Applies the item and waits for its children. Checks that it logs the mode first, and gives what
  // it logs after that.
  Strings apply(AuthenticationMode mode = smartCardOnly) {
    item.apply(mode);
    awaitChildren();
    Strings records = log.take(item.name);
    EXPECT_EQ(records.at(0), mode == smartCardOnly
                                 ? "debug authentication mode\xC2\xA0smartCardOnly"
                                 : "debug authentication mode\xC2\xA0smartCardAndPassword");
    records.erase(records.begin());
    return records;
  }

  const std::unique_ptr<Preferences> suite = host.openSuite(toolIdentifier);
  Item item{host, *suite};
};

}  // namespace tests
