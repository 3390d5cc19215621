#include "cli/status_command.h"

#include <iostream>

namespace cli {

StatusCommand::StatusCommand(ArgumentParser& parser)
    : Command(parser, "status", "Show the smart card configuration status") {}

std::error_code StatusCommand::run(const ParseResult& /*arguments*/) {
  std::cout << "status\n";
  return {};
}

}  // namespace cli
