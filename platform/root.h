#pragma once

#include <string>

namespace platform {

// The folder that stands for "/". Every file and program that the tool names lies under it.
class Root {
 public:
  // A relative folder is taken from the working directory.
  explicit Root(std::string folder);

  // The root that this build was configured with: SMARTCARD_CONFIG_ROOT.
  static Root configured();

  // Whether this is the machine's own "/" and not a sandbox.
  bool isSystem() const { return prefix.empty(); }

  // Where the absolute `path` really is.
  std::string resolve(const std::string& path) const { return prefix + path; }

 private:
  std::string prefix;
};

}  // namespace platform
