#pragma once

#include "cli/command.h"

namespace cli {

// Prints one fixed line.
class StatusCommand : public Command {
 public:
  explicit StatusCommand(ArgumentParser& parser);

  std::error_code run(const ParseResult& arguments) override;
};

}  // namespace cli
