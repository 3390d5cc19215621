#pragma once

#include <string>
#include <system_error>
#include <utility>

#include "cli/argument_parser.h"

namespace cli {

// A subcommand. Each kind is constructed from the parser alone, and registers itself on it.
class Command {
 public:
  virtual ~Command() = default;

  virtual std::error_code run(const ParseResult& arguments) = 0;

  // The word that selects the command, and its line in the usage texts.
  const std::string command;
  const std::string overview;

 protected:
  Command(ArgumentParser& parser, std::string command, std::string overview)
      : command(std::move(command)), overview(std::move(overview)) {
    parser.addSubcommand(this->command, this->overview);
  }
};

}  // namespace cli
