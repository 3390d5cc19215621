#pragma once

#include <filesystem>
#include <string>

#include "platform/property_list.h"
#include "platform/root.h"

namespace sandbox {

using platform::PropertyList;
using platform::Strings;

inline constexpr const char* toolPreferences =
    "/Library/Preferences/org.smartcardconfig.tool.plist";
inline constexpr const char* smartCardPreferences =
    "/Library/Preferences/com.apple.security.smartcard.plist";
inline constexpr const char* identitiesAttribute = "dsAttrTypeStandard:AltSecurityIdentities";
inline constexpr const char* realNameAttribute = "dsAttrTypeStandard:RealName";

// A temporary root with an empty /etc/pam.d, the stand-in tools and a directory without accounts.
// Paths are given as the Mac would name them. Failures throw.
class PretendMac {
 public:
  PretendMac();
  PretendMac(const PretendMac&) = delete;
  PretendMac& operator=(const PretendMac&) = delete;
  ~PretendMac();

  // The folder that holds the root under the name "mac-root".
  const std::filesystem::path workingDirectory;
  const platform::Root root;

  // Empty if there is no such file.
  std::string read(const std::string& path) const;
  Strings readLines(const std::string& path) const;
  Strings namesIn(const std::string& folder) const;

  // These rename the new file into place, and make its folders.
  void write(const std::string& path, const std::string& bytes) const;
  void writePlist(const std::string& path, const PropertyList::Dictionary& content) const;
  void writeScript(const std::string& path, const std::string& shellCommands) const;

  void remove(const std::string& path) const;

  void setAccount(const std::string& name, const PropertyList::Dictionary& record = {}) const;
  // Sorted, since edits end in any order.
  Strings identitiesOf(const std::string& name) const;
};

}  // namespace sandbox
