#include "platform/host.h"

#include <csignal>
#include <utility>

namespace platform {

Host::Host(const Root& root, Clock& clock, LogDestination& logDestination)
    : files(root), runLoop(clock), processes(root, runLoop), logDestination(logDestination) {
  // A write past the file size limit is to fail like any other, not to end the tool.
  std::signal(SIGXFSZ, SIG_IGN);
}

Log Host::log(std::string category) const { return {logDestination, std::move(category)}; }

std::unique_ptr<Preferences> Host::openSuite(const std::string& suiteName) {
  if (suiteName.empty() || suiteName.find('/') != std::string::npos) return nullptr;
  return std::make_unique<Preferences>(suiteName, files, runLoop, log("preferences"));
}

}  // namespace platform
