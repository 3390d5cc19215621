#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

struct ParseResult {
  std::optional<std::string> subcommand;
};

// The parse reached a help flag.
struct HelpRequest {
  std::optional<std::string> subcommand;
};

struct ParseFailure {
  std::string message;
};

// Parses a command line of one subcommand word. There are no options but the help flags, and a
// subcommand takes no arguments.
class ArgumentParser {
 public:
  using Outcome = std::variant<ParseResult, HelpRequest, ParseFailure>;

  ArgumentParser(std::string usage, std::string overview);

  // A subcommand with an empty overview is accepted but not listed.
  void addSubcommand(const std::string& word, const std::string& overview);

  // `arguments` are those after the program's path. The first that is not accepted decides.
  Outcome parse(std::span<const std::string> arguments) const;

  // The usage text of a registered subcommand or, without one, of the whole program.
  std::string usageText(std::string_view programPath,
                        const std::optional<std::string>& subcommand = std::nullopt) const;

 private:
  std::string usage;
  std::string overview;
  std::map<std::string, std::string> subcommands;  // The overviews by word.
};

}  // namespace cli
