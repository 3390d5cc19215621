#pragma once

#include "cli/command.h"

namespace cli {

// Starts the engine and stays in the run loop until the process is stopped from outside.
class RunCommand : public Command {
 public:
  explicit RunCommand(ArgumentParser& parser);

  std::error_code run(const ParseResult& arguments) override;
};

}  // namespace cli
