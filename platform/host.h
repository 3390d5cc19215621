#pragma once

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/processes.h"
#include "platform/root.h"
#include "platform/run_loop.h"

namespace platform {

// All that the engine needs of the machine. It must outlive whatever it is handed to.
class Host {
 public:
  Host(const Root& root, Clock& clock, LogDestination& logDestination);
  virtual ~Host() = default;

  Log log(std::string category) const;

  // Null if the name is empty or holds a "/". Waits while one of the suite's files is damaged.
  virtual std::unique_ptr<Preferences> openSuite(const std::string& suiteName);

  const Files files;
  RunLoop runLoop;
  Processes processes;

 private:
  LogDestination& logDestination;
};

}  // namespace platform
