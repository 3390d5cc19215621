/*
 * Checks what a command registry prints and returns when a command fails and when there are no
 * arguments at all.
 */
#include "cli/command_registry.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

using namespace cli;

// The real commands and texts are tested on the executable. These are what it cannot show.
struct Failing : Command {
  // The word given here is the one that the test passes after the program name to select this
  // command.
  explicit Failing(ArgumentParser& parser) : Command(parser, "fail", "Fails") {}
  std::error_code run(const ParseResult& /*arguments*/) override {
    return make_error_code(std::errc::permission_denied);
  }
};

TEST(CommandRegistryTest, FailedCommandPrintsItsErrorAndEndsWithStatus1) {
  CommandRegistry registry("usage", "overview");
  registry.add<Failing>();
  testing::internal::CaptureStdout();
  const int status = registry.run(std::vector<std::string>{"tool", "fail"});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Permission denied\n");
  EXPECT_EQ(status, 1);
}

TEST(CommandRegistryTest, WithoutAZerothArgumentTheProgramNameIsEmpty) {
  testing::internal::CaptureStdout();
  // Without words the usage text is printed and counts as success; the empty name leaves two
  // spaces after "USAGE:".
  const int status = CommandRegistry("usage", "overview").run({});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "OVERVIEW: overview\n\nUSAGE:  usage\n");
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace tests
