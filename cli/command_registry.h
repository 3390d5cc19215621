#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argument_parser.h"
#include "cli/command.h"

namespace cli {

class CommandRegistry {
 public:
  CommandRegistry(std::string usage, std::string overview);

  template <typename CommandType>
  void add() {
    commands.push_back(std::make_unique<CommandType>(parser));
  }

  // Runs the command that the process's arguments, the zeroth included, name. Usage texts and
  // failures go to standard output. Gives the exit status: 64 after a parse failure, 1 after a
  // failed command, and 0 otherwise.
  int run(std::span<const std::string> processArguments);

 private:
  std::error_code process(const ParseResult& arguments, std::string_view programPath);

  ArgumentParser parser;
  std::vector<std::unique_ptr<Command>> commands;
};

}  // namespace cli
