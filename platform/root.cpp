/*
 * Keeps the root folder without trailing slashes, so "/" becomes empty and resolve can simply
 * prepend it.
 */
#include "platform/root.h"

#include <utility>

namespace platform {

Root::Root(std::string folder) : prefix(std::move(folder)) {
  while (prefix.ends_with('/')) prefix.pop_back();
}

Root Root::configured() { return Root(SMARTCARD_CONFIG_ROOT); }

}  // namespace platform
