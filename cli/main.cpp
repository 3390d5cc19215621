#include <string>
#include <vector>

#include "cli/command_registry.h"
#include "cli/run_command.h"
#include "cli/status_command.h"

int main(int argc, char** argv) {
  cli::CommandRegistry registry("<command> <options>",
                                "Smartcard configuration tool for local users");
  registry.add<cli::RunCommand>();
  registry.add<cli::StatusCommand>();
  return registry.run(std::vector<std::string>(argv, argv + argc));
}
