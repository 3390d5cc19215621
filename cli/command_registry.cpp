#include "cli/command_registry.h"

#include <cstdlib>
#include <iostream>
#include <utility>

namespace cli {
namespace {

constexpr int exitUsage = 64;  // EX_USAGE

}  // namespace

CommandRegistry::CommandRegistry(std::string usage, std::string overview)
    : parser(std::move(usage), std::move(overview)) {}

int CommandRegistry::run(std::span<const std::string> processArguments) {
  std::string_view programPath;
  if (!processArguments.empty()) {
    programPath = processArguments.front();
    processArguments = processArguments.subspan(1);
  }

  const ArgumentParser::Outcome outcome = parser.parse(processArguments);
  if (const auto* help = std::get_if<HelpRequest>(&outcome)) {
    std::cout << parser.usageText(programPath, help->subcommand) << std::flush;
    return EXIT_SUCCESS;
  }
  if (const auto* failure = std::get_if<ParseFailure>(&outcome)) {
    std::cout << failure->message << '\n';
    return exitUsage;
  }
  if (const std::error_code error = process(std::get<ParseResult>(outcome), programPath)) {
    std::cout << error.message() << '\n';
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

std::error_code CommandRegistry::process(const ParseResult& arguments,
                                         std::string_view programPath) {
  for (const auto& command : commands) {
    if (command->command == arguments.subcommand) return command->run(arguments);
  }
  std::cout << parser.usageText(programPath) << std::flush;
  return {};
}

}  // namespace cli
