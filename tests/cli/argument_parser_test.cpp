/*
 * Checks the exact layout of the help text that the parser builds.
 */
#include "cli/argument_parser.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

TEST(ArgumentParserTest, UsageSortsTheWordsWrapsLongOnesAndHidesThoseWithoutOverview) {
  cli::ArgumentParser parser("usage", "overview");
  parser.addSubcommand("twenty-two-characters!", "wrapped");
  parser.addSubcommand("twenty-one-characters", "beside");
  parser.addSubcommand("hidden", "");
  // Overviews start 26 characters in: two spaces, a word of 21 and a gap of three still fit, while
  // one more character wraps.
  EXPECT_EQ(parser.usageText("ends/in/slash/"),
            "OVERVIEW: overview\n"
            "\n"
            "USAGE:  usage\n"
            "\n"
            "SUBCOMMANDS:\n"
            "  twenty-one-characters   beside\n"
            "  twenty-two-characters!\n"
            "                          wrapped\n");
}

}  // namespace
}  // namespace tests
