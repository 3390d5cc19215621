/*
 * Checks the three pam files that the item writes for each mode, and that it leaves a file alone
 * if its text is already right. The files are handled one after the other, in the order login, su,
 * sudo, and the log records tell what was done with each.
 */
#include "engine/pam_configuration_item.h"

#include "engine/pam_templates.h"
#include "tests/support/item_test.h"

namespace tests {
namespace {

class PamItemTest : public ItemTest<PamConfigurationItem> {
 protected:
  // A stray edit of a template can lock everyone out, so it has to be confirmed here.
  Strings fingerprints() const {
    Strings result;
    for (const char* path : {"/etc/pam.d/login", "/etc/pam.d/su", "/etc/pam.d/sudo"}) {
      const std::string text = mac.read(path);
      uint32_t hash = 0;
      // The hash wraps around at 32 bits, and the cast keeps it the same where char is signed. The
      // text "ab" gives 97 * 31 + 98 = 3105, thus "2 bytes, 3105".
      for (const char c : text) hash = hash * 31 + static_cast<uint8_t>(c);
      result.push_back(std::to_string(text.size()) + " bytes, " + std::to_string(hash));
    }
    return result;
  }
};

TEST_F(PamItemTest, EachModeWritesItsThreeStacks) {
  apply(smartCardOnly);
  EXPECT_THAT(fingerprints(), ElementsAre("592 bytes, 1627592168", "399 bytes, 2720385208",
                                          "283 bytes, 4083313709"));

  EXPECT_THAT(
      apply(smartCardAndPassword),
      ElementsAre("info make smartcard pam auth optional", "info login pam configuration changed",
                  "info su pam configuration changed", "info sudo pam configuration changed"));
  EXPECT_THAT(fingerprints(), ElementsAre("511 bytes, 1553377290", "354 bytes, 2405302912",
                                          "245 bytes, 3101428283"));
}

TEST_F(PamItemTest, OnlyAFileThatDiffersIsWritten) {
  mac.write("/etc/pam.d/login", std::string(loginSmartCardOnly));
  mac.write("/etc/pam.d/su", std::string(suSmartCardOnly) + "\n");
  // This byte is not valid UTF-8, so the file counts as unreadable, which is logged and then
  // handled like a difference.
  mac.write("/etc/pam.d/sudo", "\xFF");
  // A new file renamed into place would have another inode number, so an unchanged one shows that
  // login was not replaced.
  const auto login = statusOf("/etc/pam.d/login").st_ino;

  EXPECT_THAT(
      apply(),
      ElementsAre("info force smartcard pam auth", "info login pam configuration has not changed",
                  "info su pam configuration changed", "error Could not read sudo configuration",
                  "info sudo pam configuration changed"));
  EXPECT_EQ(statusOf("/etc/pam.d/login").st_ino, login);
  EXPECT_EQ(mac.read("/etc/pam.d/su"), suSmartCardOnly);
  EXPECT_EQ(mac.read("/etc/pam.d/sudo"), sudoSmartCardOnly);
}

TEST_F(PamItemTest, FailureWithOneFileDoesNotStopTheNext) {
  // A folder with something in it under the name su can be neither read as a file nor replaced by
  // one.
  mac.write("/etc/pam.d/su/in a folder", "");
  EXPECT_THAT(
      apply(),
      ElementsAre("info force smartcard pam auth", "error Could not read login configuration",
                  "info login pam configuration changed", "error Could not read su configuration",
                  "error Could not write su configuration",
                  "error Could not read sudo configuration",
                  "info sudo pam configuration changed"));
}

}  // namespace
}  // namespace tests
