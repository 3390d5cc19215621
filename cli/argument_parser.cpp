#include "cli/argument_parser.h"

#include <utility>

#include "platform/text.h"

namespace cli {
namespace {

bool isHelpFlag(const std::string& argument) {
  return argument == "-h" || argument == "-help" || argument == "--help";
}

std::string programName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The overview goes on a line of its own if the word comes too close to its column.
std::string subcommandEntry(const std::string& word, const std::string& overview) {
  constexpr size_t overviewColumn = 26;
  constexpr size_t smallestGap = 3;
  const std::string label = "  " + word;
  if (label.size() + smallestGap > overviewColumn) {
    return label + "\n" + std::string(overviewColumn, ' ') + overview + "\n";
  }
  return label + std::string(overviewColumn - label.size(), ' ') + overview + "\n";
}

}  // namespace

ArgumentParser::ArgumentParser(std::string usage, std::string overview)
    : usage(std::move(usage)), overview(std::move(overview)) {}

void ArgumentParser::addSubcommand(const std::string& word, const std::string& overview) {
  subcommands.emplace(word, overview);
}

ArgumentParser::Outcome ArgumentParser::parse(std::span<const std::string> arguments) const {
  std::optional<std::string> subcommand;
  for (const std::string& argument : arguments) {
    if (isHelpFlag(argument)) return HelpRequest{subcommand};
    if (argument.starts_with('-')) {
      return ParseFailure{"unknown option " + argument.substr(0, argument.find('=')) +
                          "; use --help to list available options"};
    }
    if (subcommand) {
      return ParseFailure{"unexpected argument " + argument +
                          "; use --help to list available arguments"};
    }
    if (!subcommands.contains(argument)) {
      platform::Strings words;
      for (const auto& entry : subcommands) words.push_back(entry.first);
      return ParseFailure{"expected arguments: " + platform::joined(words, ", ")};
    }
    subcommand = argument;
  }
  return ParseResult{subcommand};
}

std::string ArgumentParser::usageText(std::string_view programPath,
                                      const std::optional<std::string>& subcommand) const {
  if (subcommand) return "OVERVIEW: " + subcommands.at(*subcommand) + "\n";

  std::string text = "OVERVIEW: " + overview + "\n\n";
  text += "USAGE: " + programName(programPath) + " " + usage + "\n";
  if (!subcommands.empty()) text += "\nSUBCOMMANDS:\n";
  for (const auto& [word, description] : subcommands) {
    if (!description.empty()) text += subcommandEntry(word, description);
  }
  return text;
}

}  // namespace cli
