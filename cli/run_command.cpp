#include "cli/run_command.h"

#include "engine/smart_card_configuration.h"
#include "platform/host.h"
#include "platform/tool_identifier.h"

namespace cli {

RunCommand::RunCommand(ArgumentParser& parser)
    : Command(parser, "run", "Observe and apply the settings") {}

std::error_code RunCommand::run(const ParseResult& /*arguments*/) {
  const platform::Root root = platform::Root::configured();
  const auto logDestination = platform::logDestinationFor(root);
  platform::Clock clock;
  platform::Host host(root, clock, *logDestination);

  engine::SmartCardConfiguration configuration(host, platform::toolIdentifier);
  configuration.start();
  host.runLoop.run();
  return {};
}

}  // namespace cli
